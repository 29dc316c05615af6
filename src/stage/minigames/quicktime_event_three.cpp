/*
 * Runs a series of tries at stopping a swinging slider inside its middle band. BeginTry starts the
 * swing and a ten-second timer; a tap or the timer's end calls CheckCurrentValue, which freezes
 * the slider, scores the try through Hit or Miss, and schedules either the next BeginTry or
 * Result. The counts of hits and lost lives carry over between tries and decide the outcome.
 */
#include "stage/minigames/quicktime_event_three.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "framework/services/d.h"
#include "framework/tasks/animation_extensions.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "media/tweens/tween_fade.h"
#include "media/tweens/tween_transform.h"
#include "stage/effects/camera_shake.h"

namespace hm {
namespace {

constexpr int32_t kMissesThatLose = 3;

}  // namespace

HM_COMPONENT(QuicktimeEventThree);
HM_COMPONENT(QuicktimeEventThreeTickTockSound);

void QuicktimeEventThree::Describe(Fields& fields) {
  VNQuicktimeEventControl::Describe(fields);
  fields.Required("slider", m_QuicktimeSlider);
  fields.Required("sliderAnimator", m_SliderAnimator);
  fields.Required("handle", m_handle);
  fields.Required("lives", m_Lives);
  fields.Required("successText", m_SuccessText);
  fields.Required("timerAnimation", m_TimerAnimation);
  fields.Required("tapButton", m_TapScreenButton);
  fields.Required("keyInstructions", m_Instructions);
  fields.Required("instructions", m_MobileInstructions);
  fields.Required("countdown", m_Countdown);
  fields.Handler("CheckCurrentValue", this, &QuicktimeEventThree::CheckCurrentValue);
}

void QuicktimeEventThree::Start() {
  m_TapScreenButton->SetActive(true);
  m_Instructions->SetActive(false);
  m_MobileInstructions->SetActive(true);
  if (IsEasy()) m_difficultyRate = 0.5f;
  PlayLoop("BreathNormalSFX");
  m_Countdown->SetClip(Sound().getUIClip("CountdownSFX"));
  m_origTextPos = m_SuccessText->transform().LocalPosition();
  Invoke([this] { ShowObjective(Localized("qte2Toast")); }, 0.15f);
  BeginTry();
}

void QuicktimeEventThree::BeginTry() {
  m_handle->SetColor(kWhite);
  // Gives 2.55 with no hits or one hit and 3.4 after two, and half of that on easy.
  m_SliderAnimator->SetSpeed(m_difficultyRate * m_speed * 0.85f);
  m_SliderAnimator->SetEnabled(true);
  m_isStarted = true;
  m_TimerAnimation->Stop();
  m_TimerAnimation->Play("TimerCountDown");
  StartRoutine(TryTimer());
}

Routine QuicktimeEventThree::TryTimer() {
  for (m_timerInt = 10; m_timerInt > 0; --m_timerInt) {
    if (m_timerInt == 5) {
      m_Countdown->SetVolume(Sound().GetSoundEffectsVolume());
      m_Countdown->SetEnabled(true);
    }
    co_await Seconds(1);
  }
  CheckCurrentValue(true);
}

void QuicktimeEventThree::CheckCurrentValue(bool timedOut) {
  // Reads and clears the flag in one step, so only the first call in a try counts; a second tap,
  // or one between tries, does nothing.
  if (!std::exchange(m_isStarted, false)) return;
  // Stops TryTimer, which would otherwise run on and could cut a later try short.
  StopAllRoutines();
  m_SliderAnimator->SetEnabled(false);
  m_Countdown->SetEnabled(false);
  const float value = m_QuicktimeSlider->Value();
  // Both edges of the band count as hits. Running out of time is a miss wherever the marker
  // stands.
  !timedOut&& value >= 0.4f && value <= 0.6f ? Hit() : Miss();

  const bool won = m_numSuccess >= m_numofTries;
  // Tested after this try is scored, so the third hit or third miss leads to Result in 1 second;
  // otherwise the next try begins in 2.
  if (won || m_lives == kMissesThatLose) {
    m_TimerAnimation->Stop();
    Decide(won);
    return Invoke([this] { Result(); }, 1);
  }
  AnimationExtensions::JumpToEnd(m_TimerAnimation);
  m_TimerAnimation->Stop();
  m_TimerAnimation->Play("TimerReset");
  Invoke([this] { BeginTry(); }, 2);
}

void QuicktimeEventThree::Hit() {
  PlayLoop("BreathNormalSFX");
  Sound().PlayOneShot("WinSFX");
  auto& move = m_SuccessText->GetOrAddComponent<TweenMove>();
  move.isLocalPosition = true;
  // Starts from the saved position because an earlier hit has moved the text; starting from where
  // it stands would carry it 70 units higher each time.
  move.fromPosition = m_origTextPos;
  move.toPosition = m_origTextPos + Vec3(0, 70, 0);
  move.SetEnabled(true);
  m_SuccessText->GetOrAddComponent<TweenFade>().SetEnabled(true);
  // Uses the count from before this hit: the first leaves the speed at 3 and the second makes it
  // 4.
  m_speed = m_numSuccess++ + 3;
  onHit();
  onProgress(static_cast<float>(m_numSuccess) / m_numofTries);
}

void QuicktimeEventThree::Miss() {
  PlayLoop("BreathFastSFX");
  if (const Camera* const camera = Camera::Main(engine())) {
    if (auto* const shake = camera->Owner().GetComponent<CameraShake>()) shake->DoShake(0.1f, 0.7f);
  }
  // The count of lost lives doubles as the index, so the first miss breaks entry 0 and the list
  // needs three hearts.
  BreakHeart(*m_Lives.at(m_lives++));
  onMiss();
}

void QuicktimeEventThree::BreakHeart(const Object& heart) {
  Sound().PlayOneShot("HeartShatterSFX");
  for (const auto& half : heart.Children()) {
    half->GetOrAddComponent<TweenScale>().SetEnabled(true);
    half->GetOrAddComponent<TweenFade>().SetEnabled(true);
  }
}

void QuicktimeEventThree::Result() {
  const bool won = m_numSuccess >= m_numofTries;
  D::Log(won ? "QUICKTIME SUCCESS" : "QUICKTIME FAILED");
  if (won) RecordCompletion("3QTE");
  OnQuickTimeEnd(won ? Status::Completed : Status::Failed);
}

void QuicktimeEventThree::TextReset() { m_SuccessText->transform().SetLocalPosition(m_origTextPos); }

Routine QuicktimeEventThree::ChangeValue() {
  for (float step = 0.01f;;) {
    m_QuicktimeSlider->SetValue(m_QuicktimeSlider->Value() + step);
    // Turns the marker round at either end, which relies on the slider holding its value within 0
    // to 1. A sweep takes about 100 steps, or one second, and the loop has no exit of its own.
    if (const float value = m_QuicktimeSlider->Value(); value == 0 || value == 1) step = -step;
    co_await Seconds(0.01f);
  }
}

void QuicktimeEventThree::Work() { D::Log("Work, damn it!"); }

void QuicktimeEventThreeTickTockSound::Describe(Fields& fields) {
  fields.Handler("PlayTick", this, &QuicktimeEventThreeTickTockSound::PlayTick);
  fields.Handler("PlayTock", this, &QuicktimeEventThreeTickTockSound::PlayTock);
}

void QuicktimeEventThreeTickTockSound::PlayTick() { Service::Get<SoundService>().PlayOneShot("TickSFX"); }

}  // namespace hm
