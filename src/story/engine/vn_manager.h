// The story engine, a component of the story scene. It holds the stage script and the position in it, and is
// the only place where the story advances. What a command does is in StageCommands; what it looks like, in
// VNUIManager.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/dictionary_extended.h"
#include "framework/services/korv_action.h"
#include "stage/story_link.h"
#include "state/data/vn_stage_data.h"
#include "state/records/game_player.h"
#include "story/engine/answer_cache.h"
#include "story/engine/vn_back_log_data.h"
#include "story/engine/vn_question.h"
#include "story/engine/vn_skip_mode_cache.h"
#include "story/ui/vn_popup_screen.h"

namespace hm {

class CameraShake;
class DLCDownloader;
class VNSideBarScript;
class VNUIManager;

class VNManager : public StoryLink, public IVNManager {
 public:
  using VNActions = hm::VNActions;

  enum class VNManagerState {
    IDLE,              // A tap, or the auto or skip routine, advances.
    TRANSITION,        // A command is running, and a tap may cut it short.
    FORCE_TRANSITION,  // A command is running that only its own completion ends.
    // The two replay states run commands at once and in silence.
    LOADING_GAME_DATA,
    INSTANT_SKIP,
  };
  enum class VNManagerInputMode { NORMAL_MODE, SKIP_MODE, AUTO_MODE, END_MODE };
  enum class VNSayType {
    NotSay,
    NormalTalk,
    NarrationTalkBarely,
    NarrationTalkTiny,
    NarrationTalkSmall,
    NarrationTalk,
    NarrationTalkLong,
    NarrationTalkSuperLong,
  };
  enum class ConditionType { And, Or, None };
  using enum VNManagerState;
  using enum VNManagerInputMode;

  // Values of the next stage number that mean more than a script.
  static constexpr int32_t kStageAfterTrailer = 5;
  static constexpr int32_t kCredits = 1000;
  static constexpr int32_t kStageAfterCredits = 1001;
  static constexpr int32_t kEndScene = 1002;

  // Null outside the story scene.
  static VNManager* Instance();
  static std::string_view NameOf(VNManagerState state);
  static std::string_view NameOf(VNManagerInputMode mode);
  static std::string changeTags(std::string_view text);
  // The `ChapterName` of the stage last loaded.
  static const std::string& CurrentChapterName();

  void Describe(Fields& fields) override;

  VNUIManager& UIManager() const { return *m_uiManager; }
  VNManagerState CurrentState() const { return m_currentState; }
  VNManagerInputMode GetInputMode() const { return m_currentInputMode; }
  VNActions CurrentAction() const { return m_currentAction; }
  // The stage number, the position of the next command, and the `idx` of the one being run.
  int32_t CurrentChapter() const { return m_currentChapter; }
  size_t CurrentStageIndex() const { return m_currentStageIndex; }
  int32_t CurrentStageLineIndex() const { return m_currentStageLineIndex; }
  void NextStageValue(int32_t stage) { m_nextStageValue = stage; }
  bool isInSkipStates() const {
    return m_currentState == LOADING_GAME_DATA || m_currentState == INSTANT_SKIP;
  }
  bool IsInNormalMode() const override { return m_currentInputMode == NORMAL_MODE; }
  // A stage change has opened the downloader and it is still up.
  bool IsDownloading() const { return static_cast<bool>(m_dlcDownloader); }

  // Advancing. A completion carries (advance flag, action name).
  void NextCommandReceived();
  void TransitionTaskCompleted(const KorvArgs& param);
  void changeState(VNManagerState state, bool isForcedIdle = false);

  // Input modes.
  void changeInputMode(VNManagerInputMode mode, bool isForced = false);
  void AutoMode();
  void SkipMode();
  void InstantSkip();

  // What the player decides.
  void QuestionChoose(int32_t choiceIndex, const VNQuestion& question, bool isFromLoading);
  void QuicktimeResolve(QuicktimeStatus status, const VNItem& content, bool isFromLoading,
                        bool doCompleteTask) override;
  void SkipQuickTime() override;
  void ChangePopup(VNPopupScreen popup);

  void changeBGM(const VNItem& bgmItem);
  void changeBGM(std::string name) { changeBGM(VNItem{.Value = std::move(name)}); }
  // Plays the music that was held back for the next instant background change.
  void QueueBGM();
  void PlayAchievementSound() const;

  // The side bar's marks for entries that the player has not looked at.
  void NewRelationshipFound() override;
  void NewJournalFound();
  bool m_NewRelationshipFound = false;
  bool m_NewJournalFound = false;

  // The lines since the backlog panel last took them.
  std::deque<VNBackLogData>& Backlog() { return m_dialogDict; }
  void AddLineToBacklogData(VNBackLogData entry);

  // Stages.
  void Init(int32_t stageNumber);
  void LoadGame();
  // After the credits or the trailer, which have the screen to themselves: no fade to black comes first.
  void ContinueWithNextStage() { StartStageChange(false); }
  Json ToDict() const override;
  void FromDict(const DictionaryExtended& info);

 private:
  friend class StageCommands;

  struct TimedAdvance {
    float seconds;
    VNActions action;
  };

  struct Completion {
    bool advance = false;
    std::string name;
  };

  // While the engine holds itself between two stages, no completion may release it.
  enum class Hold {
    None,
    StageChange,  // Completions are dropped: their stage is over.
    OpeningFade,  // Completions are the new stage's own, and wait for the fade's end.
  };

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // vn_manager.cpp
  Routine Begin();
  bool Stopped() const;
  void Advance();
  void handleTransitionSkip();
  void Complete(const Completion& completion);
  KorvAction CompletionAction() { return MakeAction(this, &VNManager::TransitionTaskCompleted); }
  Routine CompleteAfter(float seconds, VNActions action);
  void StopTimedAdvances();
  void StopWaiting();
  void waitFinished();
  void FadeFinished();

  // vn_manager_modes.cpp
  void updateControls();
  void ResumeSounds();
  void PauseSounds();
  bool ModeButtonsLocked() const;
  Routine SkipRoutine();
  Routine AutoRoutine();
  Routine FadeInInstantSkip();
  void doneInstantSkip();
  void doneLoadingGameData();

  // vn_manager_variables.cpp
  void handleCondition(const std::string& conditionString);
  void handleConditionSkip();

  // vn_manager_stages.cpp
  void handleNextChapter();
  void HoldForStageChange();
  void LeaveForInterlude();
  void StartStageChange(bool doFadeOut);
  bool HandleEndChapterDLCCheck();
  Routine fadeDLCDownloadScreen(int32_t chapterId);
  Routine fadeChangeChapter(bool doFadeOut);
  Routine OpenStage();
  bool ChangeChapterCore();
  void freePreviousChapterAssets();
  bool LoadStageDataIntoMemory(int32_t stage);
  bool loadStage(int32_t stage) { return LoadStageDataIntoMemory(stage); }
  bool ShowTitleCard();
  void GiveUpOnStage();
  void RestartMissedStage();
  Routine fadeBGChange(std::string BGname, float size);

  Ref<VNUIManager> m_uiManager;
  Ref<CameraShake> m_cameraShakeScript;
  Ref<VNSideBarScript> m_sideBar;
  Ref<DLCDownloader> m_dlcDownloader;

  // Shared, because a command that leaves the stage must not free itself.
  std::shared_ptr<const VNStageData> m_currentStageData;
  size_t m_currentStageIndex = 0;
  int32_t m_currentStageLineIndex = 0;
  int32_t m_currentChapter = 0;
  int32_t m_nextStageValue = 0;
  int32_t m_firstStage = 1;
  std::vector<bool> m_conditionLevels;
  AnswerCache m_tempChoiceCache;
  std::deque<VNBackLogData> m_dialogDict;

  VNManagerState m_currentState = IDLE;
  VNActions m_currentAction = VNActions::none;
  VNSayType m_currentSayType = VNSayType::NotSay;
  std::vector<std::string> m_forceTransitionAction;
  bool m_isAutoNextAfterTransition = false;
  bool m_started = false;

  // Commands that continue at once ask for the next one instead of calling it, so the stack stays flat.
  bool m_advancing = false;
  bool m_advanceAsked = false;
  std::vector<TimedAdvance> m_timedAdvancesToStart;
  std::vector<RoutineHandle> m_timedAdvances;
  RoutineHandle m_waitRoutine;
  std::optional<VNActions> m_awaitedFade;

  Hold m_hold = Hold::None;
  std::vector<Completion> m_heldCompletions;
  RoutineHandle m_stageChange;
  bool m_behindCover = true;
  // After a download the player leaves the stage again, which must not bring the trailer back.
  bool m_pastTrailer = false;
  bool m_endChapterlock = false;

  VNManagerInputMode m_currentInputMode = NORMAL_MODE;
  uint64_t m_inputModeFrame = 0;
  RoutineHandle m_modeRoutine;
  float m_idleTime = 0;
  float m_autoSaveTimer = 0;
  int32_t m_instantSkipChapterCounter = 0;
  VNSkipModeCache m_skipModeCache;
  std::optional<VNItem> m_QueuedBGMToPlayWhenChangeBG;

  int32_t m_loadingDataTargetIndex = 0;
};

}  // namespace hm
