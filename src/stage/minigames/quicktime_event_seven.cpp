/*
 * Runs a balancing contest: a random push and the player's tilt move a position, and progress
 * rises while it is inside the middle band and falls while it is outside. Update reads the tilt
 * and copies the position into the slider, and the Play routine works from both, through Push and
 * Score, until progress reaches 0 or 1. Win or Lose then plays the ending and reports the status.
 */
#include "stage/minigames/quicktime_event_seven.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/render/camera_effects.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"

namespace hm {
namespace {

// On the slider's 0 to 1 scale, so the band covers positions from -0.2 to 0.2.
constexpr float kBandFrom = 0.4f;
constexpr float kBandTo = 0.6f;
constexpr float kMinForce = 0.5f;
constexpr float kMaxForce = 1;
// The bar begins by moving that much more slowly, and is up to speed after that long.
constexpr float kStartDeductionCoef = 0.9f;
constexpr float kDeductionDuration = 5;

}  // namespace

HM_COMPONENT(QuickTimeEventSeven);

void QuickTimeEventSeven::Describe(Fields& fields) {
  VNQuicktimeEventControl::Describe(fields);
  fields.Required("rig", m_SkeletonData);
  fields.Required("vignette", m_vignetteScript);
  fields.Required("progressBar", m_ProgressBarImage);
  fields.Required("dark", m_DarkImage);
  fields.Required("strengthLeft", m_MouseStrengthLeft);
  fields.Required("strengthRight", m_MouseStrengthRight);
  fields.Required("strengths", m_MouseStrengths);
  fields.Required("forceLeft", m_ForceLeft);
  fields.Required("forceRight", m_ForceRight);
  fields.Required("slider", m_Slider);
  fields.Required("controls", m_ControlsCanvasGroup);
  fields.Required("hud", m_HUDCanvasGroup);
  fields.Required("source", m_audioSource);
  fields.Required("hint", m_Hint);
  fields.Required("progressSpeed", m_ProgressSpeed);
  fields("decaySpeed", m_DecaySpeed);
  fields("sensitivity", m_MouseSensitivity);
}

void QuickTimeEventSeven::Start() {
  m_deductionTime = kDeductionDuration;
  if (IsEasy()) {
    m_difficultyIncreasingCoef = 1.25f;
    m_difficultyDecayCoef = 0.5f;
  }
  m_vignetteScript->Owner().SetActive(true);
  m_Hint->SetText(Localized("qte6InstructionMobile"));
  ShowObjective("Objective: Escape from the ghost's grasps!");
  PlayLoop("GhostlyShriekSFX");
  StartRoutine(Play());
}

void QuickTimeEventSeven::Update() {
  m_speedAxis = engine().input().Tilt();
  // Maps -1 to 1 onto 0 to 1, so a position of 0.2 becomes 0.6. Score judges the band by the
  // slider and depends on this write.
  m_Slider->SetValue((m_Position + 1) / 2);
  const float value = m_Slider->Value();
  // The tilt is taken off unless the push is zero or drives the marker outward from the band's
  // edge or beyond. In the centre, a push of 0.8 and a tilt of 0.2 give 0.6; at a slider value of
  // 0.7 the amount stays 0.8.
  const bool countsTilt = (value < kBandTo && m_Speed > 0) || (value > kBandFrom && m_Speed < 0);
  const float indicatorAmount = countsTilt ? m_Speed - m_speedAxis : m_Speed;
  // The two sides get opposite signs, so at most one shows; a positive amount lights the left
  // picture.
  ShowStrength(*m_MouseStrengthLeft, indicatorAmount);
  ShowStrength(*m_MouseStrengthRight, -indicatorAmount);
}

void QuickTimeEventSeven::ShowStrength(Image& indicator, float amount) const {
  indicator.SetAlpha(amount > 0);
  // The comparisons add up to an index: 0 up to 0.5, 1 above that and 2 above 0.75, so the list
  // needs three sprites.
  indicator.SetSprite(m_MouseStrengths.at((amount > kMinForce) + (amount > (kMinForce + kMaxForce) / 2)));
}

Routine QuickTimeEventSeven::Play() {
  StartRoutine(FadeGroup(m_ControlsCanvasGroup, 1));
  co_await Seconds(2);
  StartRoutine(FadeGroup(m_HUDCanvasGroup, 1));
  co_await Seconds(2);
  // Progress starts at 0.5, and the clamp in ApplyProgress lands it exactly on 0 or 1 to end the
  // loop.
  while (m_progress > 0 && m_progress < 1) {
    Push();
    Score();
    co_await NextFrame();
  }
  StartRoutine(FadeGroup(m_ControlsCanvasGroup, 0));
  Decide(m_progress >= 1);
  if (m_progress >= 1) {
    Invoke([this] { Win(); }, 0.5f);
  } else {
    co_await Lose();
  }
}

void QuickTimeEventSeven::Push() {
  Random& random = engine().random();
  // The timer starts at 0 and the direction at -1, so the first call flips it and the first push
  // goes right.
  if (m_directionTime <= 0) {
    m_directionTime = random.Range(0.5f, 1.1f);
    m_Direction = -m_Direction;
  }
  if (m_speedDuration <= 0) {
    m_speedDuration = random.Range(0.5f, 1.25f);
    m_targetSpeed = random.Range(kMinForce, kMaxForce);
  }
  m_Speed = Lerp(m_Speed, m_targetSpeed * m_Direction, 2.25f * DeltaTime());
  m_Position =
      std::clamp(m_Position + DeltaTime() * (m_speedAxis * m_MouseSensitivity + m_Speed), -1.0f, 1.0f);
  m_directionTime -= DeltaTime();
  m_speedDuration -= DeltaTime();
}

void QuickTimeEventSeven::Score() {
  // Rises from 0.1 at the start through 0.55 after 2.5 seconds to 1 after 5, slowing gains and
  // losses alike.
  const float ramp = 1 - m_deductionTime / kDeductionDuration * kStartDeductionCoef;
  const bool inBand = m_Slider->Value() >= kBandFrom && m_Slider->Value() <= kBandTo;
  const float rate =
      inBand ? m_difficultyIncreasingCoef * m_ProgressSpeed : -m_difficultyDecayCoef * m_DecaySpeed;
  ApplyProgress(DeltaTime() * rate * ramp);
  m_ProgressBarImage->SetFillAmount(m_progress);
  m_deductionTime = std::max(m_deductionTime - DeltaTime(), 0.0f);
  inBand ? onHit() : onMiss();
  onProgress(m_progress);
}

void QuickTimeEventSeven::Win() {
  RemoveObjective();
  m_SkeletonData->SetAnimation(0, "Scene0301Win", false);
  m_SkeletonData->onEvent.Connect(this, [this](int32_t, const SkeletonEvent&) {
    m_audioSource->SetVolume(Sound().GetSoundEffectsVolume() * 0.3f);
    m_audioSource->PlayOneShot(Sound().getUIClip("BookHitSFX"));
    Sound().PlayOneShot("GhostScream2SFX");
  });
  RecordCompletion("7QTE");
  m_SkeletonData->onComplete.Connect(this, [this](int32_t) { OnQuickTimeEnd(Status::Completed); });
}

Routine QuickTimeEventSeven::Lose() {
  RemoveObjective();
  Vignette& vignette = *m_vignetteScript;
  while (vignette.intensity < 1) {
    // The target lies above 1 so that the value really crosses 1 and the loop can end; aiming at 1
    // itself would only creep closer. From 0.3, a weight of 0.025 gives 0.32.
    vignette.intensity = Clamp01(Lerp(vignette.intensity, 1.1f, 1.5f * DeltaTime()));
    vignette.blur = vignette.blurSpread = vignette.intensity;
    m_DarkImage->SetAlpha(vignette.intensity);
    co_await NextFrame();
  }
  OnQuickTimeEnd(Status::Failed);
}

void QuickTimeEventSeven::UpdateForceIndicator() {
  m_ForceLeft->SetAlpha(Clamp01(m_Speed / kMaxForce));
  m_ForceRight->SetAlpha(Clamp01(-m_Speed / kMaxForce));
}

void QuickTimeEventSeven::ApplyProgress(float value) { m_progress = Clamp01(m_progress + value); }

}  // namespace hm
