// Going from one stage to the next, and back into a saved one.

#include <nlohmann/json.hpp>

#include "engine/core/strings.h"
#include "engine/engine.h"
#include "engine/io/usage_events.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "framework/assets/vn_chapter_scene_relation.h"
#include "framework/services/d.h"
#include "media/downloads/dlc_downloader.h"
#include "media/popups/popup_service.h"
#include "media/scenes/scene_service.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "media/tweens/tween_fade.h"
#include "state/game_utility.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {
namespace {

constexpr float kFadeSeconds = 1;
constexpr int32_t kFirstDownloadedStage = 5;
constexpr int32_t kLastDemoStage = 17;
// ChangeChapterCore counts a stage before it compares, so with the count at 10 the next stage
// makes it 11 and ends the instant skip.
constexpr int32_t kMostStagesSkippedAtOnce = 10;
constexpr int32_t kLastSkippableStage = 246;

struct ChapterName {
  std::string key;
};

PopupService& Popups() { return Service::Get<PopupService>(); }

// "Isabella", as a script's `ChapterName` has it, for a stage of "ChapterIsabella".
std::string LeadOfStage(int32_t stage) {
  constexpr std::string_view kPrefix = "Chapter";
  // The name must have at least the seven characters of the prefix, or substr throws.
  return std::string(VNChapterSceneRelation::GetChapterNameForScene(stage)).substr(kPrefix.size());
}

std::shared_ptr<const VNStageData> ReadStage(int32_t stage) {
  return Service::Get<AssetService>().GetRegularAsset<VNStageData>(AssetBundleConstants::XML_FILES,
                                                                   std::to_string(stage));
}

}  // namespace

const std::string& VNManager::CurrentChapterName() { return Runtime::Static<ChapterName>().key; }

// Drops what belongs to the story's former position and enters the given stage without fading the
// old one out. The saved line and the parsed answers are left alone, because FromDict sets them
// just before. Setting m_pastTrailer keeps a direct start at kStageAfterTrailer from playing the
// trailer.
void VNManager::Init(int32_t stageNumber) {
  m_skipModeCache = {};
  m_conditionLevels.clear();
  m_forceTransitionAction.clear();
  m_QueuedBGMToPlayWhenChangeBG.reset();
  m_dialogDict.clear();
  m_nextStageValue = stageNumber;
  m_pastTrailer = true;
  StartStageChange(false);
}

void VNManager::LoadGame() {
  GamePlayer& player = GameUtility::GetGamePlayer();
  // The cached variables are those from the start of the saved stage. The replay runs the stage's
  // commands again, so starting from later values would apply its assignments twice.
  player.useCachedVNVariables();
  FromDict(player.getVNState());
}

void VNManager::FromDict(const DictionaryExtended& info) {
  m_currentChapter = info.Get<int32_t>("currentChapter");
  m_loadingDataTargetIndex = info.Get<int32_t>("currentIndexValue");
  m_tempChoiceCache = AnswerCache::Parse(info.Get<std::string>("tempChoices"));
  // For a save made while the stage still waits for its download.
  GameUtility::GetGamePlayer().setStageTitle(LeadOfStage(m_currentChapter));
  // Has to come before Init: ChangeChapterCore throws the parsed answers away in any state but
  // this one.
  changeState(LOADING_GAME_DATA);
  Init(m_currentChapter);
}

// Gives a JSON null until a first stage has been read. The variables are not in here; LoadGame
// takes them from the player's cache.
Json VNManager::ToDict() const {
  if (!m_currentStageData) return nullptr;
  return {{"currentIndexValue", m_currentStageLineIndex},
          {"currentChapter", m_currentChapter},
          {"tempChoices", m_tempChoiceCache.Text()}};
}

// Decides what follows when a stage has run out of lines. The order of the cases matters: a replay
// that gets this far has missed its line, and the end of the demo goes before any other
// destination.
void VNManager::handleNextChapter() {
  GameUtility::GetGamePlayer().isLoadGame = false;
  if (m_currentState == LOADING_GAME_DATA) return RestartMissedStage();

  // Stage 17 is still played in a demo; a next stage of 18 ends it.
  if (GameData::isBuildType(BUILD_TYPE_ENUM::DEMO) && m_nextStageValue > kLastDemoStage) {
    LeaveForInterlude();
    D::Log("END DEMO");
    changeInputMode(END_MODE);
    engine().usageEvents().Report("end demo");
  } else if (m_nextStageValue == kEndScene) {
    LeaveForInterlude();
    Service::Get<SceneService>().EndGameSceneScreen(true);
  } else if (m_nextStageValue == kCredits) {
    LeaveForInterlude();
    m_uiManager->HandleOpeningCredits();
  } else if (m_nextStageValue == kStageAfterTrailer && !std::exchange(m_pastTrailer, true)) {
    GameUtility::GetGameData().setGameVNVariable("GameTrailer", 1);
    LeaveForInterlude();
    m_uiManager->HandleOpeningVideo();
  } else if (m_currentState != INSTANT_SKIP) {
    StartStageChange(true);
  } else if (HandleEndChapterDLCCheck()) {
    // Instant skipping goes on at once, with no fade and no routine; ChangeChapterCore asks for
    // the new stage's first command itself.
    ChangeChapterCore();
  }
}

// Stops whatever could still move the old stage on: the running change, the timed advances and the
// waiting. Whoever calls this must see to it that m_hold is released later, as the routines and
// the title card do.
void VNManager::HoldForStageChange() {
  m_hold = Hold::StageChange;
  m_stageChange.Stop();
  m_timedAdvancesToStart.clear();
  StopWaiting();
  m_isAutoNextAfterTransition = false;
  changeState(FORCE_TRANSITION);
}

// The trailer, the credits and the end scene are watched, however fast the story was going.
void VNManager::LeaveForInterlude() {
  if (m_currentState == INSTANT_SKIP) doneInstantSkip();
  // An interlude has to be seen, so a cover left by an unfinished stage change is lifted here.
  if (std::exchange(m_behindCover, false)) Popups().FadeOut(kFadeSeconds, {});
  changeInputMode(NORMAL_MODE);
  HoldForStageChange();
  m_uiManager->DestroyPopupContent();
}

void VNManager::StartStageChange(bool doFadeOut) {
  // On false the check has already put the download routine into m_stageChange, and going on would
  // replace it.
  if (!HandleEndChapterDLCCheck()) return;
  HoldForStageChange();
  RestartRoutine(m_stageChange, fadeChangeChapter(doFadeOut));
}

// True when the next stage may be entered. Otherwise the download screen is on its way and the
// caller must leave the stage change alone. Stages 1 to 4 pass without a look at the downloaded
// versions.
bool VNManager::HandleEndChapterDLCCheck() {
  m_endChapterlock = false;
  const int32_t chapter = VNChapterSceneRelation::GetChapterForScene(m_nextStageValue);
  if (m_nextStageValue < kFirstDownloadedStage ||
      !GameUtility::GetGameData().DlcVersionsData.NeedsDLCToProceedChapter(chapter)) {
    return true;
  }
  // A skip or a replay ends here, since the download screen waits for the player.
  if (isInSkipStates()) doneLoadingGameData();
  HoldForStageChange();
  RestartRoutine(m_stageChange, fadeDLCDownloadScreen(chapter));
  return false;
}

// Closing the downloader calls nothing back: the player's next tap leaves the stage again.
Routine VNManager::fadeDLCDownloadScreen(int32_t chapterId) {
  if (!m_behindCover) co_await Popups().FadeComponent().FadeInRoutine(kFadeSeconds);
  m_uiManager->DestroyPopupContent();
  m_dlcDownloader = Popups().ShowDLCDownloadCanvas();
  if (m_dlcDownloader) {
    m_dlcDownloader->Init(chapterId, false, false);
    m_dlcDownloader->StartDLC();
  }
  changeInputMode(NORMAL_MODE);
  // One past the last line, so that the next advance finds the stage finished and asks for the
  // download check again. With 240 lines the index becomes 240. Without a stage, as after loading
  // a save whose stage is not there yet, it is 0.
  m_currentStageIndex = m_currentStageData ? m_currentStageData->items.size() : 0;
  m_currentAction = VNActions::none;
  m_forceTransitionAction.clear();
  m_endChapterlock = true;
  m_behindCover = false;
  co_await Popups().FadeComponent().FadeOutRoutine(kFadeSeconds);
  m_uiManager->ShowNextLineCue(true);
  m_hold = Hold::None;
  changeState(IDLE);
}

Routine VNManager::fadeChangeChapter(bool doFadeOut) {
  if (doFadeOut && !m_behindCover) {
    co_await Popups().FadeComponent().FadeInRoutine(kFadeSeconds);
  } else if (m_advancing) {
    // The new stage's first commands must not run inside the old stage's last.
    co_await NextFrame();
  }
  m_behindCover = true;
  // The order of the tests counts: a title card needs the stage's data, and a failed read has
  // already put up its own message. When the card is shown, its end goes on with the story instead
  // of OpenStage.
  if (ChangeChapterCore() && !ShowTitleCard()) co_await OpenStage();
}

// Runs the first commands, or the replay up to the saved line, behind the cover, and then lifts it.
Routine VNManager::OpenStage() {
  // The hold is lifted for the first commands and set again for the fade, which also lets the test
  // below tell whether they have begun another stage change.
  m_hold = Hold::None;
  changeState(IDLE);
  NextCommandReceived();
  if (m_hold != Hold::None) co_return;  // Those commands have already left the stage.

  // The fade runs under FORCE_TRANSITION, so the state the commands asked for is kept and put back
  // afterwards.
  const VNManagerState stateOfCommand = m_currentState;
  m_hold = Hold::OpeningFade;
  changeState(FORCE_TRANSITION);
  // A first command that works the cover itself has taken the fade over.
  if (std::exchange(m_behindCover, false)) co_await Popups().FadeComponent().FadeOutRoutine(kFadeSeconds);
  m_hold = Hold::None;
  changeState(stateOfCommand);
  // Once one of them has moved the story on, the rest belong to commands that are over.
  const size_t position = m_currentStageIndex;
  for (const Completion& completion : std::exchange(m_heldCompletions, {})) {
    if (m_currentStageIndex == position) Complete(completion);
  }
}

// False when the next stage's script cannot be had.
bool VNManager::ChangeChapterCore() {
  freePreviousChapterAssets();
  AddLineToBacklogData({VNBackLogData::Type::ChangeChapter});
  // Taken after the old stage's last command and before the new one's first. LoadGame and
  // RestartMissedStage return to this copy, so a later moment would break the replay.
  GameUtility::GetGamePlayer().cacheVNVariables();
  if (!loadStage(m_nextStageValue)) {
    GiveUpOnStage();
    return false;
  }
  // Answers belong to one stage. Only a replay keeps them, because they came with the save and are
  // still to be used.
  if (m_currentState != LOADING_GAME_DATA) m_tempChoiceCache = {};
  if (m_currentState == INSTANT_SKIP) {
    if (++m_instantSkipChapterCounter > kMostStagesSkippedAtOnce || m_currentChapter > kLastSkippableStage) {
      doneInstantSkip();
    }
    // Needed even if the skip has just ended, because no OpenStage follows when handleNextChapter
    // comes here directly.
    NextCommandReceived();
  }
  return true;
}

void VNManager::freePreviousChapterAssets() {
  m_uiManager->DestroyAllCharacters();
  m_uiManager->DestroyBackground();
  m_uiManager->DestroyPopupContent();
  m_uiManager->DestroyQuestionCanvas();
  m_uiManager->EmptyText();
  m_currentStageIndex = 0;
  m_currentAction = VNActions::none;
  m_forceTransitionAction.clear();
  Service::Get<SoundService>().clear(false);
  // Otherwise the old stage's loop could be started again once the skipping is over.
  m_skipModeCache.removeLoopingSound();
  // Comes last, when the characters, background and popups that used the assets have been
  // destroyed.
  Service::Get<AssetService>().UnloadUnusedAssetsFromResource(true);
}

// A failed read returns before anything is changed, so m_nextStageValue still names the stage that
// was wanted, and GiveUpOnStage can report it.
bool VNManager::LoadStageDataIntoMemory(int32_t stage) {
  const auto data = ReadStage(stage);
  if (!data) return false;
  m_currentStageData = data;
  // From here on this is the stage after the one being played, which is why a restart has to use
  // m_currentChapter.
  m_nextStageValue = data->NextChapter;
  m_pastTrailer = false;
  m_currentChapter = data->Chapter;
  GameUtility::GetGamePlayer().setStageTitle(data->ChapterName);
  Runtime::Static<ChapterName>().key = data->ChapterName;
  m_uiManager->BGChange(data->Background, 1, false);
  if (!data->BGM.empty()) changeBGM(data->BGM);

  GameStateManager& saves = GameUtility::GetGameStateManager();
  saves.persistReadAndGameData();
  saves.PersistSavesData();
  return true;
}

// False while skipping, for a stage without a title, or if the popup cannot be shown; the caller
// then opens the stage itself, still behind the cover.
bool VNManager::ShowTitleCard() {
  if (isInSkipStates() || m_currentStageData->Title.empty()) return false;
  const KorvAction onEnd{this, [this](const KorvArgs&) {
                           m_hold = Hold::None;
                           Complete({true});
                         }};
  // A title "Isabella" is looked up as "isabellaText".
  if (!Popups().ShowTitleTransitionPopup(Localized(ToLowerAscii(m_currentStageData->Title) + "Text"), onEnd))
    return false;
  m_behindCover = false;
  Popups().FadeOut(kFadeSeconds, {});
  return true;
}

void VNManager::GiveUpOnStage() {
  D::Error(fmt::format("The script of stage {} is missing or cannot be read", m_nextStageValue));
  LeaveForInterlude();
  Popups().ShowNotificationCanvas(Localized("stageUnreadableMsg"), Localized("okText"),
                                  {this, [](const KorvArgs&) { Service::Get<SceneService>().Restart(""); }});
}

// The replay has run out of the saved stage without meeting its line, so the script has changed since the
// save.
void VNManager::RestartMissedStage() {
  D::Warn(fmt::format("Stage {} has no line {} to resume at", m_currentChapter, m_loadingDataTargetIndex),
          true);
  GameUtility::GetGamePlayer().useCachedVNVariables();
  m_skipModeCache = {};
  m_uiManager->SetFocusObjectOff();
  m_uiManager->SetPhoneCallOff(true);
  // The replay must be over before Init, so that the stage starts from its first line and the
  // saved answers are dropped.
  doneLoadingGameData();
  Init(m_currentChapter);
}

// The name is taken by value because the routine outlives the call that starts it. As a stage's
// first command it takes over the cover that is already down, and clearing m_behindCover keeps
// OpenStage from lifting it too early.
Routine VNManager::fadeBGChange(std::string BGname, float size) {
  if (!std::exchange(m_behindCover, false)) {
    co_await Popups().FadeComponent().FadeInRoutine(kFadeSeconds);
  } else {
    co_await NextFrame();
  }
  m_uiManager->ChangeScenery(BGname, size);
  co_await Popups().FadeComponent().FadeOutRoutine(kFadeSeconds);
  Complete({true, "bgchange"});
}

}  // namespace hm
