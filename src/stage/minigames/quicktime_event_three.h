// Minigame Three: stop a swinging marker in the middle of its track. Three hits win and three misses lose.
#pragma once

#include "engine/core/math.h"
#include "stage/minigames/vn_quicktime_event_control.h"

namespace hm {

class Animator;
class AudioSource;
class ClipAnimation;
class Image;
class Slider;

class QuicktimeEventThree : public VNQuicktimeEventControl {
 public:
  void Describe(Fields& fields) override;

  // Ends the try that is running.
  void CheckCurrentValue(bool timedOut);
  void TextReset();
  // Swings the marker without the animator.
  Routine ChangeValue();
  void Work();

 private:
  void Start() override;

  void BeginTry();
  Routine TryTimer();
  void Hit();
  void Miss();
  void BreakHeart(const Object& heart);
  void Result();

  Ref<Slider> m_QuicktimeSlider;
  Ref<Animator> m_SliderAnimator;
  Ref<Image> m_handle;
  std::vector<Ref<Object>> m_Lives;
  Ref<Object> m_SuccessText;
  Ref<ClipAnimation> m_TimerAnimation;
  Ref<Object> m_TapScreenButton;
  Ref<Object> m_Instructions, m_MobileInstructions;
  Ref<AudioSource> m_Countdown;

  bool m_isStarted = false;
  float m_speed = 3;
  int32_t m_numofTries = 3;
  int32_t m_lives = 0;  // Those lost.
  int32_t m_numSuccess = 0;
  int32_t m_timerInt = 0;
  Vec3 m_origTextPos{0};
  float m_difficultyRate = 1;
};

// The voice of the countdown clock, whose clip calls it.
class QuicktimeEventThreeTickTockSound : public Component {
 public:
  void Describe(Fields& fields) override;
  void PlayTick();
  void PlayTock() { PlayTick(); }
};

}  // namespace hm
