/*
 * Runs a contest of alternate left and right taps against a drain and a countdown. Keys read in
 * Update and the touch handlers both go through KeyDown, which adds progress only for the side
 * that is due and then passes the turn to the other. Update watches progress and time, and Finish
 * stops play, picks an ending and reports its status once the closing animation completes.
 */
#include "stage/minigames/quicktime_event_six.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "media/sound/sound_service.h"
#include "stage/minigames/quicktime_props.h"

namespace hm {
namespace {

// Holds what differs between winning and losing, so Finish can run one path for both.
struct Ending {
  std::string_view voice, line, animation;
  QuicktimeStatus status;
};
constexpr Ending kEscape{"CH71S10_LORRAINE_023", "Why won't you love me?!", "Scene0401Initial",
                         QuicktimeStatus::Completed};
constexpr Ending kCapture{"CH71S10_LORRAINE_022", "You're coming with me.", "Scene0301Initial",
                          QuicktimeStatus::Failed};

}  // namespace

HM_COMPONENT(QuickTimeEventSix);

void QuickTimeEventSix::Describe(Fields& fields) {
  VNQuicktimeEventControl::Describe(fields);
  fields.Required("rig", m_skeletonData);
  fields.Required("progressBar", m_ProgressBarImage);
  fields.Required("timerBar", m_TimerBarImage);
  fields.Required("timerHandle", m_TimerHandle);
  fields.Required("controls", m_ControlsCanvasGroup);
  fields.Required("lineBox", m_TextBoxCanvasGroup);
  fields.Required("line", m_TextBox);
  fields.Required("leftButtons", m_leftMobileButtons);
  fields.Required("rightButtons", m_rightMobileButtons);
  fields.Required("hints", m_mobileTexts);
  fields.Required("source", m_audioSource);
  fields.Required("keyControls", m_ButtonsContainer);
  fields.Required("touchControls", m_MobileControlsContainer);
  fields.Required("decaySpeed", m_decaySpeed);
  fields.Required("increaseSpeed", m_increaseSpeed);
  fields.Required("timeLimit", m_timeLimit);
  fields.Handler("RightKeyDown", this, &QuickTimeEventSix::RightKeyDown);
  fields.Handler("RightKeyUp", this, &QuickTimeEventSix::RightKeyUp);
  fields.Handler("LeftKeyDown", this, &QuickTimeEventSix::LeftKeyDown);
  fields.Handler("LeftKeyUp", this, &QuickTimeEventSix::LeftKeyUp);
}

void QuickTimeEventSix::Start() {
  m_ButtonsContainer->SetActive(false);
  m_MobileControlsContainer->SetActive(true);
  m_time = m_timeLimit;
  if (IsEasy()) {
    m_difficultyIncreasingCoef = 1.1f;
    m_difficultyDecayCoef = 0.5f;
  }
  ShowObjective("Objective: Escape from Lorraine's grasps!");
  PlayLoop("GhostlyShriekSFX");
  m_skeletonData->SetAnimation(0, "Scene0201Intial", false);
  // Queued behind the opening clip on the same track, so the idle loop follows it.
  m_skeletonData->AddAnimation(0, "Scene0202Idle", true);
  m_IsStarted = true;
  m_controlsFade = StartRoutine(FadeGroup(m_ControlsCanvasGroup, 1));
}

void QuickTimeEventSix::Update() {
  // Tested before this frame's drain, so a tap that reached 1 since the last test still counts. A
  // full bar wins even if the time has run out as well.
  if (m_IsStarted && (m_progress >= 1 || m_time <= 0)) Finish(m_progress >= 1);
  if (m_IsStarted) {
    m_progress = Clamp01(m_progress - m_decaySpeed * m_difficultyDecayCoef * DeltaTime());
    m_time -= DeltaTime();
    ReadKey("D", kRight);
    ReadKey("A", kLeft);
    onProgress(Clamp01(m_progress));
  }
  m_ProgressBarImage->SetFillAmount(m_progress);
  m_TimerBarImage->SetFillAmount(m_time / m_timeLimit);
  // Keeps the handle at the end of the fill: a bar 200 wide with half the time left puts it at
  // 100.
  m_TimerHandle->SetAnchoredPosition({m_TimerBarImage->rect().Size().x * m_TimerBarImage->FillAmount(), 0});
}

void QuickTimeEventSix::ReadKey(std::string_view key, Side side) {
  if (engine().input().KeyPressed(key)) KeyDown(side);
  if (engine().input().KeyReleased(key)) ShowPressed(side, false);
}

void QuickTimeEventSix::KeyDown(Side side) {
  if (!m_IsStarted) return;
  Sound().PlayOneShot(side == kRight ? "Keytap1SFX" : "Keytap2SFX");
  ShowPressed(side, true);
  // A tap on the wrong side has already had its sound and pressed picture but earns nothing. Right
  // is due first, so right, right, left scores twice.
  if (side != m_nextSide) return;
  const QuicktimeTapText& hint = *m_mobileTexts.at(side);
  // The copy goes under the hint's parent, because the hint itself is switched off next.
  hint.LaunchCopy(*hint.Owner().Parent());
  hint.Owner().SetActive(false);
  m_nextSide = side == kRight ? kLeft : kRight;
  m_mobileTexts.at(m_nextSide)->Owner().SetActive(true);
  Progress();
  onHit();
}

void QuickTimeEventSix::Progress() {
  // The gain uses the constant fixed step, so it does not vary with the frame rate.
  m_progress += m_increaseSpeed * m_difficultyIncreasingCoef * Clock::kFixedStep;
}

void QuickTimeEventSix::ShowPressed(Side side, bool pressed) {
  const auto& pictures = side == kRight ? m_rightMobileButtons : m_leftMobileButtons;
  pictures.at(0)->SetActive(!pressed);
  pictures.at(1)->SetActive(pressed);
}

void QuickTimeEventSix::Finish(bool won) {
  // Cleared at once so that Update cannot finish the game again and KeyDown ignores later taps.
  m_IsStarted = false;
  RemoveObjective();
  RestartRoutine(m_controlsFade, FadeGroup(m_ControlsCanvasGroup, 0));
  if (won) {
    m_audioSource->SetVolume(Sound().GetSoundEffectsVolume() * 0.3f);
    m_audioSource->PlayOneShot(Sound().getUIClip("GhostScream2SFX"));
    RecordCompletion("6QTE");
  }
  const Ending& ending = won ? kEscape : kCapture;
  Sound().PlayVoice(ending.voice, "Lorraine/None");
  m_TextBoxCanvasGroup->SetAlpha(1);
  m_TextBox->SetText(ending.line);
  m_skeletonData->SetAnimation(0, ending.animation, false);
  // Connected only here, so the end of the opening clip does not end the game. The status is
  // captured by value for use after this method has returned.
  m_skeletonData->onComplete.Connect(this,
                                     [this, status = ending.status](int32_t) { OnQuickTimeEnd(status); });
  Decide(won);
}

}  // namespace hm
