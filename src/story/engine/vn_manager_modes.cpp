// The input modes, the instant skip, and the music and looping sound that skipping silences.

#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "framework/services/d.h"
#include "framework/services/game_constants.h"
#include "framework/services/option_values.h"
#include "media/popups/popup_service.h"
#include "media/popups/vn_toast_script.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "media/tweens/tween_fade.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_side_bar_script.h"

namespace hm {
namespace {

constexpr float kSkipInterval = 0.01f;
constexpr float kDefaultAutoPlaySpeed = 0.33f;
constexpr float kIdleBeforeAutoAdvance = 0.5f;

// How long a line of that kind takes to read; speech is paced by its voice instead.
float ReadingSeconds(VNManager::VNSayType type, float rate) {
  // One weight per VNSayType, in its order; 0 marks the two kinds that get no reading time.
  constexpr float kWeights[] = {0, 0, 0.9f, 2.5f, 5.5f, 7.5f, 10, 15};
  const float weight = kWeights[static_cast<size_t>(type)];
  // At the default rate of 0.33 a weight of 2.5 gives 0.25 + 2.475, about 2.7 seconds. A higher
  // rate means a longer pause.
  return weight / 10 + 3 * weight * rate;
}

}  // namespace

std::string_view VNManager::NameOf(VNManagerInputMode mode) {
  constexpr std::string_view kNames[] = {"NORMAL_MODE", "SKIP_MODE", "AUTO_MODE", "END_MODE"};
  return kNames[static_cast<size_t>(mode)];
}

void VNManager::changeInputMode(VNManagerInputMode mode, bool isForced) {
  // Without force, END_MODE cannot be left, and setting the current mode again does nothing.
  if (!isForced && (mode == m_currentInputMode || m_currentInputMode == END_MODE)) return;
  m_currentInputMode = mode;
  m_inputModeFrame = engine().clock().Frame();
  // May stop the very routine that is calling: in skip mode SkipRoutine runs the unread line that
  // changes the mode back.
  m_modeRoutine.Stop();
  m_sideBar->SkipHighlight()->SetActive(mode == SKIP_MODE);
  m_sideBar->AutoHighlight()->SetActive(mode == AUTO_MODE);
  mode == SKIP_MODE ? PauseSounds() : ResumeSounds();

  auto& popups = Service::Get<PopupService>();
  if (mode == SKIP_MODE) {
    m_modeRoutine = StartRoutine(SkipRoutine());
    popups.ShowToast(Localized("skippingToast"), "GameNotification/Circle_Skipping",
                     VNToastScript::kSkipMode);
  } else if (mode == AUTO_MODE) {
    // Starts above kIdleBeforeAutoAdvance, so a line that is already finished need not sit idle
    // again first.
    m_idleTime = 10;
    m_modeRoutine = StartRoutine(AutoRoutine());
    popups.ShowToast(Localized("autoNextToast"), "GameNotification/Circle_Auto", VNToastScript::kAutoMode);
    D::Log("Auto Mode!");
  } else if (mode == NORMAL_MODE) {
    D::Log("Normal Mode!");
    popups.ToastObject().ForceDisappearNotification(VNToastScript::kSkipMode);
    popups.ToastObject().ForceDisappearNotification(VNToastScript::kAutoMode);
  }
  D::Log(NameOf(mode));
}

bool VNManager::ModeButtonsLocked() const {
  return Stopped() || m_currentAction == VNActions::question || m_endChapterlock;
}

void VNManager::AutoMode() {
  if (ModeButtonsLocked()) return;
  SoundService::PlayClick();
  if (m_currentInputMode != SKIP_MODE)
    changeInputMode(m_currentInputMode == AUTO_MODE ? NORMAL_MODE : AUTO_MODE);
}

void VNManager::SkipMode() {
  if (ModeButtonsLocked()) return;
  SoundService::PlayClick();
  // Skipping cannot start during a replay or while a command must run to its own completion; in
  // auto mode this handler only clicks.
  if (m_currentInputMode == AUTO_MODE || (m_currentState != IDLE && m_currentState != TRANSITION)) return;
  if (m_currentInputMode == SKIP_MODE) return changeInputMode(NORMAL_MODE);
  engine().prefs().GetInt(PrefKey("SkipMode")) == 1 ? InstantSkip() : changeInputMode(SKIP_MODE);
}

void VNManager::updateControls() {
  if (isInSkipStates() || (m_currentInputMode != SKIP_MODE && m_currentInputMode != AUTO_MODE)) return;
  // A quick tap on a mode's button is pressed and released within one frame; it must not also end the mode.
  if (m_inputModeFrame == engine().clock().Frame()) return;
  const Input& input = engine().input();
  if (input.AnyPressed() || input.Wheel() != 0 || input.KeyHeld("B")) changeInputMode(NORMAL_MODE);
}

Routine VNManager::SkipRoutine() {
  while (true) {
    co_await Seconds(kSkipInterval);
    // In TRANSITION this finishes the line's text, and a later pass, once the state is IDLE, runs
    // the next command.
    NextCommandReceived();
  }
}

Routine VNManager::AutoRoutine() {
  // Read once, so a new speed applies from the next time auto mode is entered.
  const float rate = OptionValue(engine().prefs(), PrefKey("AutoPlaySpeed"), kDefaultAutoPlaySpeed);
  while (true) {
    co_await Seconds(1);
    if (const float reading = ReadingSeconds(m_currentSayType, rate); reading > 0) co_await Seconds(reading);
    // The pause above is a minimum: a voice still playing or a command still running delays the
    // advance by another round.
    if (m_idleTime > kIdleBeforeAutoAdvance && !Service::Get<SoundService>().isVoiceStillPlaying())
      NextCommandReceived();
  }
}

void VNManager::InstantSkip() {
  if (!isInSkipStates()) StartRoutine(FadeInInstantSkip());
}

Routine VNManager::FadeInInstantSkip() {
  // Set before the fade: from here on Complete drops what it receives, so no completion can
  // advance the story while the screen is being covered.
  changeState(INSTANT_SKIP);
  m_instantSkipChapterCounter = 0;
  StopWaiting();
  m_isAutoNextAfterTransition = false;
  PauseSounds();
  co_await Service::Get<PopupService>().FadeComponent().FadeInRoutine(1);
  m_behindCover = true;
  co_await Seconds(0.1f);
  NextCommandReceived();
}

void VNManager::doneInstantSkip() {
  m_behindCover = false;
  Service::Get<PopupService>().FadeOut(1, {});
  doneLoadingGameData();
}

void VNManager::doneLoadingGameData() {
  // Forced, because changeState otherwise refuses to leave a replay state.
  changeState(IDLE, true);
  // Complete ignores completions during a replay, so names left here could hold up the commands
  // that follow.
  m_forceTransitionAction.clear();
  // Forced, so that the sounds resume even when the mode was already NORMAL_MODE.
  changeInputMode(NORMAL_MODE, true);
}

void VNManager::PauseSounds() {
  auto& sound = Service::Get<SoundService>();
  sound.pauseBGM();
  sound.stopLoopingSound();
}

void VNManager::ResumeSounds() {
  auto& sound = Service::Get<SoundService>();
  const auto& music = m_skipModeCache.getBGM();
  // Passed over when that track is already playing, so a switch between normal and auto mode does
  // not restart it.
  if (music && !sound.isBGMPlaying(music->Value)) sound.playBGM(music->Value);
  const auto& loop = m_skipModeCache.getLoopingSound();
  if (loop && !sound.isLoopingSoundPlaying(loop->Value)) sound.playLoopingSound(loop->Value);
}

void VNManager::changeBGM(const VNItem& bgmItem) {
  const bool silence = bgmItem.Value == "None";
  // Remembered even while silent, so ResumeSounds finds the track that was last asked for; "None"
  // leaves nothing to resume.
  m_skipModeCache.changeBGM(silence ? std::nullopt : std::optional(bgmItem));
  if (isInSkipStates() || m_currentInputMode == SKIP_MODE) return;
  auto& sound = Service::Get<SoundService>();
  silence ? sound.stopBGM() : sound.playBGM(bgmItem.Value);
}

void VNManager::QueueBGM() {
  // Taken out as it is read, so a queued track is used once.
  if (const auto queued = std::exchange(m_QueuedBGMToPlayWhenChangeBG, std::nullopt)) changeBGM(*queued);
}

}  // namespace hm
