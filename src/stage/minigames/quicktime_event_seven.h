// Minigame Seven: tilt against a wandering push to hold a marker in the middle of its track. The bar fills
// while it is there and drains while it is not; there is no time limit.
#pragma once

#include "stage/minigames/vn_quicktime_event_control.h"

namespace hm {

class AudioSource;
class Image;
class SkeletonAnimation;
class Slider;
class Sprite;
class Text;
class Vignette;

class QuickTimeEventSeven : public VNQuicktimeEventControl {
 public:
  void Describe(Fields& fields) override;

  void UpdateForceIndicator();
  void ApplyProgress(float value);

 private:
  void Start() override;
  void Update() override;

  Routine Play();
  void Push();
  void Score();
  void ShowStrength(Image& indicator, float amount) const;
  void Win();
  Routine Lose();

  Ref<SkeletonAnimation> m_SkeletonData;
  Ref<Vignette> m_vignetteScript;
  Ref<Image> m_ProgressBarImage, m_DarkImage;
  Ref<Image> m_MouseStrengthLeft, m_MouseStrengthRight;
  Ref<Image> m_ForceLeft, m_ForceRight;
  std::vector<std::shared_ptr<Sprite>> m_MouseStrengths;
  Ref<Slider> m_Slider;
  Ref<CanvasGroup> m_ControlsCanvasGroup, m_HUDCanvasGroup;
  Ref<AudioSource> m_audioSource;
  Ref<Text> m_Hint;
  float m_ProgressSpeed = 0;
  float m_DecaySpeed = 0.2f;
  float m_MouseSensitivity = 1;

  float m_Speed = 0;  // Of the push; positive is to the right.
  float m_targetSpeed = 0;
  float m_Direction = -1;
  float m_Position = 0;  // From -1 to 1.
  float m_directionTime = 0;
  float m_speedDuration = 0;
  float m_progress = 0.5f;
  float m_speedAxis = 0;
  float m_deductionTime = 0;
  float m_difficultyIncreasingCoef = 1;
  float m_difficultyDecayCoef = 1;
};

}  // namespace hm
