// The engine's life, its states, and the loop that advances the story.

#include "story/engine/vn_manager.h"

#include "engine/scene/fields.h"
#include "framework/services/d.h"
#include "framework/utilities/game_status.h"
#include "media/downloads/dlc_downloader.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "stage/effects/camera_shake.h"
#include "state/game_utility.h"
#include "story/engine/marked_line.h"
#include "story/engine/stage_commands.h"
#include "story/ui/vn_side_bar_script.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {

HM_COMPONENT(VNManager);

VNManager* VNManager::Instance() { return Runtime::Static<Ref<VNManager>>().Get(); }

std::string_view VNManager::NameOf(VNManagerState state) {
  // Indexed by the state's value, so the order must match VNManagerState.
  constexpr std::string_view kNames[] = {"IDLE", "TRANSITION", "FORCE_TRANSITION", "LOADING_GAME_DATA",
                                         "INSTANT_SKIP"};
  return kNames[static_cast<size_t>(state)];
}

std::string VNManager::changeTags(std::string_view text) { return MarkedLine(text).tagged; }

void VNManager::Describe(Fields& fields) {
  fields.Required("m_uiManager", m_uiManager);
  fields.Required("m_cameraShakeScript", m_cameraShakeScript);
  fields.Required("vnSideBarScript", m_sideBar);
  fields("firstStage", m_firstStage);
  fields.Handler("AutoMode", this, &VNManager::AutoMode);
  fields.Handler("SkipMode", this, &VNManager::SkipMode);
}

void VNManager::Awake() {
  Runtime::Static<Ref<VNManager>>() = this;
  StoryLink::Current() = this;
  // A camera shake reports its end by the same completion path as a finished sentence does.
  m_cameraShakeScript->endShake = CompletionAction();
}

void VNManager::OnEnable() {
  VNUIManager::FinishSentenceAction().Connect(
      this, [this](const KorvArgs& param) { TransitionTaskCompleted(param); });
}

void VNManager::OnDisable() { VNUIManager::FinishSentenceAction().Disconnect(this); }

void VNManager::Start() { StartRoutine(Begin()); }

Routine VNManager::Begin() {
  // Waiting for the end of the switch that brought us here lets any later one mean that this scene is over.
  while (GameStatus::Current().LoadingScene) co_await NextFrame();
  // Set before the stage is loaded: until then Stopped() holds, and Advance and Complete return at
  // once.
  m_started = true;

  GamePlayer& player = GameUtility::GetGamePlayer();
  player.SetVNManager(*this);
  m_uiManager->Init();
  if (player.isLoadGame) {
    LoadGame();
  } else {
    D::Log("INIT");
    Init(m_firstStage);
  }
  if (player.CheckIfNewRelationshipFound()) NewRelationshipFound();
  if (player.CheckIfNewJournalFound()) NewJournalFound();
  if (const auto& toggle = m_sideBar->SoundToggle())
    toggle->SetOnSilently(!Service::Get<SoundService>().IsMuted());
}

// Once a scene switch has begun, the player record may already be another slot's.
bool VNManager::Stopped() const { return !m_started || GameStatus::Current().LoadingScene; }

void VNManager::Update() {
  if (Stopped()) {
    // Before the start, Begin itself is still waiting for the scene switch to end, so the routines
    // must be left alone.
    if (m_started) StopAllRoutines();
    return;
  }
  // Counts only in auto mode, and goes back to 0 while a command runs.
  if (m_currentInputMode == AUTO_MODE) m_idleTime = m_currentState == IDLE ? m_idleTime + DeltaTime() : 0;
  m_autoSaveTimer += DeltaTime();
  updateControls();
}

void VNManager::NextCommandReceived() {
  m_advanceAsked = true;
  // A call made while a command is running only leaves its request behind, and the loop below
  // picks it up after that command has returned.
  if (std::exchange(m_advancing, true)) return;
  while (std::exchange(m_advanceAsked, false)) {
    // An exception must not escape the loop: m_advancing would stay true, and later calls would
    // then return at the check above without advancing.
    try {
      Advance();
    } catch (const std::exception& error) {
      D::Exception(error);
    }
  }
  m_advancing = false;
  if (m_currentAction == VNActions::say && m_currentStageData &&
      m_currentStageIndex < m_currentStageData->items.size())
    m_uiManager->PrepareFor(std::span(m_currentStageData->items).subspan(m_currentStageIndex));

  // A command's timer starts after the commands that followed it at once, and so is not stopped by them.
  for (; !m_timedAdvancesToStart.empty(); m_timedAdvancesToStart.pop_back()) {
    const auto [seconds, action] = m_timedAdvancesToStart.back();
    m_timedAdvances.push_back(StartRoutine(CompleteAfter(seconds, action)));
  }
}

// The order of the checks decides what a tap does: while the engine is held, downloading or in
// END_MODE, nothing; in TRANSITION it cuts the running command short; a question waits for its
// answer; past the last command the next chapter is handled.
void VNManager::Advance() {
  if (Stopped() || m_hold != Hold::None || IsDownloading() || m_currentInputMode == END_MODE) return;
  if (m_currentState == TRANSITION) return handleTransitionSkip();
  if (m_currentState == FORCE_TRANSITION) return;
  if (m_currentState == IDLE && m_currentAction == VNActions::question) return;

  // This copy keeps the script, and so the item below, alive if the command replaces the stage.
  const auto stage = m_currentStageData;
  if (!stage || m_currentStageIndex >= stage->items.size()) return handleNextChapter();

  const VNItem& item = stage->items[m_currentStageIndex];
  D::Log(fmt::format("ID: {}. Line Number: {}. VNIndex: {}. Value: {}", static_cast<int32_t>(item.id),
                     m_currentStageIndex, m_currentStageLineIndex, item.Value));
  // Skipping also drops a pending wait or fade; otherwise just the timers go.
  m_currentInputMode == SKIP_MODE ? StopWaiting() : StopTimedAdvances();
  StageCommands(*this, item).handleVNActions();
}

void VNManager::handleTransitionSkip() {
  if (m_currentAction == VNActions::wait) {
    // Stopped first, so that the wait cannot report its end a second time.
    m_waitRoutine.Stop();
    waitFinished();
  } else if (m_currentAction == VNActions::say) {
    m_uiManager->FinishText();
  }
}

void VNManager::changeState(VNManagerState state, bool isForcedIdle) {
  // Unforced, a replay state is never left, so a command run during the replay cannot end it this
  // way; doneLoadingGameData passes the flag.
  if (!isForcedIdle && (state == m_currentState || isInSkipStates())) return;
  Service::Get<PopupService>().ForceTransitionBlocking(state != IDLE && state != TRANSITION);
  m_currentState = state;
}

void VNManager::TransitionTaskCompleted(const KorvArgs& param) {
  // Missing arguments read as no advance and no name.
  Complete({param.GetOr(0, false), param.GetOr<std::string>(1, "")});
}

void VNManager::Complete(const Completion& completion) {
  if (Stopped() || isInSkipStates() || m_hold == Hold::StageChange) return;
  if (m_hold == Hold::OpeningFade) return m_heldCompletions.push_back(completion);

  const auto registered = std::ranges::find(m_forceTransitionAction, completion.name);
  // With two names registered, the first completion removes its own and returns below, its advance
  // flag lost; the second empties the list and frees the engine. A name that is not registered
  // removes nothing, but still passes when the list is empty.
  if (registered != m_forceTransitionAction.end()) m_forceTransitionAction.erase(registered);
  if (!m_forceTransitionAction.empty()) return;

  changeState(IDLE);
  // The flag is read first, so it is cleared even when the completion itself asks to advance.
  if (std::exchange(m_isAutoNextAfterTransition, false) || completion.advance) NextCommandReceived();
}

Routine VNManager::CompleteAfter(float seconds, VNActions action) {
  co_await Seconds(seconds);
  // Carries the action's name so that Complete can cross it off the registered ones.
  Complete({true, std::string(ActionName(action))});
}

void VNManager::StopTimedAdvances() {
  for (const RoutineHandle& timer : m_timedAdvances) timer.Stop();
  m_timedAdvances.clear();
}

// The end of a wait or a fade that was skipped must not advance whatever line the skipping stops at.
void VNManager::StopWaiting() {
  StopTimedAdvances();
  m_waitRoutine.Stop();
  m_awaitedFade.reset();
}

void VNManager::waitFinished() { Complete({true, "wait"}); }

void VNManager::FadeFinished() {
  // Emptied as it is read, so a fade that StopWaiting has forgotten, or that reports twice, does
  // nothing.
  if (const auto fade = std::exchange(m_awaitedFade, std::nullopt))
    Complete({true, std::string(ActionName(*fade))});
}

void VNManager::ChangePopup(VNPopupScreen popup) { m_uiManager->changePopupScreen(popup); }

void VNManager::NewRelationshipFound() {
  m_NewRelationshipFound = true;
  m_sideBar->NewRelationshipTextObject()->SetActive(true);
}

void VNManager::NewJournalFound() {
  m_NewJournalFound = true;
  m_sideBar->NewJournalTextObject()->SetActive(true);
}

void VNManager::AddLineToBacklogData(VNBackLogData entry) {
  // At the limit of 300 the oldest line goes.
  if (m_dialogDict.size() >= MAX_BACKLOG_LINES) m_dialogDict.pop_front();
  m_dialogDict.push_back(std::move(entry));
}

void VNManager::PlayAchievementSound() const {
  D::Log("Achievement Enter");
  if (m_currentInputMode != SKIP_MODE) Service::Get<SoundService>().PlayOneShot("GameNotificationSFX");
}

}  // namespace hm
