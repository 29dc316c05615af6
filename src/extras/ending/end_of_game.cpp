/*
 * Opens one of two closing notes, according to the build, and restarts the game's scenes once it
 * has been closed. Both notes take their fades from FadingPopup, which calls OnClosed when the
 * second fade ends. The closing note opened from Extras is the exception: it just goes away.
 */
#include "extras/ending/end_of_game.h"

#include "engine/platform/platform.h"
#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "framework/services/runtime.h"
#include "media/popups/popup_service.h"
#include "media/scenes/scene_service.h"
#include "media/sound/sound_service.h"
#include "state/game_utility.h"

namespace hm {
namespace {

constexpr char kNoteAchievement[] = "170";

}  // namespace

HM_COMPONENT(EndOfGameScript);
HM_COMPONENT(EndOfGameHollowmereScript);
HM_COMPONENT(EndDemo);

void EndOfGameScript::Start() {
  Service::Get<SoundService>().playBGM("HollowmereMainTheme");
  PopupService& popups = Service::Get<PopupService>();
  if (GameData::isBuildType(BUILD_TYPE_ENUM::DEMO)) {
    popups.ShowEndOfDemoCanvas();
  } else {
    popups.ShowEndOfGameHollowmereCanvas(false);
  }
}

void EndOfGameHollowmereScript::Describe(Fields& fields) {
  FadingPopup::Describe(fields);
  fields.Handler("OnClose", this, &EndOfGameHollowmereScript::OnClose);
  fields.Handler("OnClickSupport", this, &EndOfGameHollowmereScript::OnClickSupport);
}

void EndOfGameHollowmereScript::Init(bool isFromExtras) {
  m_isFromExtras = isFromExtras;
  GameData& game = GameUtility::GetGameData();
  // The variable and the achievement are both set before the save, so one write keeps them, and
  // before the fade, so closing early loses neither. An achievement already unlocked isn't claimed
  // again.
  game.setGameVNVariable(kSeenVariable, 1);
  if (!game.isAchivementUnlocked(kNoteAchievement)) game.setAchivementClaimed(kNoteAchievement);
  GameUtility::GetGameStateManager().PersistGameData();
  FadeIn();
}

void EndOfGameHollowmereScript::OnClickSupport() {
  Runtime::GetPlatform().OpenUrl(Runtime::GetSettings().supportUrl);
}

void EndOfGameHollowmereScript::OnClosed() {
  m_isFromExtras ? CloseNow() : Service::Get<SceneService>().Restart();
}

void EndDemo::Describe(Fields& fields) {
  FadingPopup::Describe(fields);
  // A layout without a survey may leave these two out, but then it mustn't raise SurveyLinkHover,
  // which uses both.
  fields("m_SurveyLink", m_SurveyLink);
  fields("m_FontColors", m_FontColors);
  fields.Handler("Close", this, &EndDemo::Close);
  fields.Handler("OpenWebsite", this, &EndDemo::OpenWebsite);
  fields.Handler("SurveyLinkHover", this, &EndDemo::SurveyLinkHover);
}

void EndDemo::OpenWebsite(const std::string& url) {
  SoundService::PlayClick();
  Runtime::GetPlatform().OpenUrl(url);
}

// The bool is the index: false takes colour 0 and true takes colour 1. With fewer than two
// colours, at() can throw.
void EndDemo::SurveyLinkHover(bool entered) { m_SurveyLink->SetColor(m_FontColors.at(entered)); }

void EndDemo::OnClosed() { Service::Get<SceneService>().Restart(); }

}  // namespace hm
