/*
 * Switches between the parts of the Extras screen. Achievements are shown within the screen and
 * built on first use, while the trailer, the credits and the closing note are opened through the
 * popup service. The chandelier's sound is toggled in pairs around the credits, and it may be
 * absent.
 */
#include "extras/menu/vn_extras.h"

#include "engine/scene/fields.h"
#include "extras/ending/end_of_game.h"
#include "extras/menu/vn_achievement_script.h"
#include "extras/progress_label.h"
#include "extras/progress_tracker.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "stage/effects/rotation_ping_pong_script.h"
#include "state/game_utility.h"

namespace hm {

HM_COMPONENT(VNExtras);

void VNExtras::Describe(Fields& fields) {
  TitlePanel::Describe(fields);
  fields.Required("m_trailerButton", m_trailerButton);
  fields.Required("m_closingNoteButton", m_closingNoteButton);
  fields.Required("m_achievements", m_achievements);
  fields.Required("AchievementProgressText", AchievementProgressText);
  fields("chandelierScript", chandelierScript);
  fields.Handler("ExtrasButtonSelected", this, &VNExtras::ExtrasButtonSelected);
  fields.Handler("RefreshAssets", this, &VNExtras::RefreshAssets);
}

void VNExtras::OnEnable() {
  ShowProgress(*AchievementProgressText, ProgressTracker::GetAchievementProgress());
}

void VNExtras::Start() {
  InitiateSelectedSection(VNExtrasList::Achievements);
  const GameData& game = GameUtility::GetGameData();
  // A variable that is still 0 dims its button. This is checked only once, in Start.
  if (game.getGameVNVariable("GameTrailer") == 0) Dim(*m_trailerButton);
  if (game.getGameVNVariable(EndOfGameHollowmereScript::kSeenVariable) == 0) Dim(*m_closingNoteButton);
}

// Only Achievements is ever stored as the current section, so choosing it twice is ignored, while
// the trailer, the credits and the closing note can be opened again and again.
void VNExtras::ExtrasButtonSelected(VNExtrasList indexSelected) {
  if (indexSelected != m_CurrentSection) InitiateSelectedSection(indexSelected);
}

// The section comes first because it runs the panel's Init, which marks the icons as built. If
// RefreshIcons ran before any Init, a later Init would add a second set.
void VNExtras::RefreshAssets() {
  InitiateSelectedSection(VNExtrasList::Achievements);
  m_achievements->RefreshIcons();
}

void VNExtras::InitiateSelectedSection(VNExtrasList section) {
  PopupService& popups = Service::Get<PopupService>();
  switch (section) {
    case VNExtrasList::Achievements:
      m_CurrentSection = section;
      m_achievements->Init();
      break;
    case VNExtrasList::Trailer:
      popups.ShowTrailerFullScreen(chandelierScript.Get());
      break;
    case VNExtrasList::Credits:
      // Toggled only if the credits did open, since OnCreditsEnd toggles it back. The trailer
      // popup is handed the chandelier and does its own toggling.
      if (popups.ShowCreditsCanvas(MakeAction(this, &VNExtras::OnCreditsEnd), true)) ToggleChandelier();
      break;
    case VNExtrasList::TheHollowmere:
      popups.ShowEndOfGameHollowmereCanvas(true);
      break;
    case VNExtrasList::MusicRoom:
    case VNExtrasList::Sountrack:
      break;
  }
}

void VNExtras::ToggleChandelier() {
  if (chandelierScript) chandelierScript->ToggleSound();
}

void VNExtras::OnCreditsEnd() {
  Service::Get<SoundService>().playBGM("HollowmereMainTheme");
  ToggleChandelier();
}

}  // namespace hm
