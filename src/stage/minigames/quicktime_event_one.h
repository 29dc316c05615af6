// Minigame One: tap to fill a draining bar before the time runs out.
#pragma once

#include "engine/core/math.h"
#include "stage/minigames/vn_quicktime_event_control.h"

namespace hm {

class Image;
class QuicktimeTapText;
class Sprite;

class QuicktimeEventOne : public VNQuicktimeEventControl {
 public:
  void Describe(Fields& fields) override;
  void Tap();

 private:
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  void ShowPressed(bool pressed);
  void Invisible();
  Routine reappear();

  Ref<Image> m_ProgressBarImage;
  Ref<Image> m_TimerBarImage;
  Ref<Image> m_ButtonImage, m_MobileTapButtonImage;
  std::vector<std::shared_ptr<Sprite>> m_ButtonStates;  // Released, pressed.
  Ref<QuicktimeTapText> m_TapTemplate, m_MobileTapTemplate;
  Ref<Object> m_quicktimeEvent;
  float m_decaySpeed = 0;
  float m_increaseSpeed = 0;
  // Must not be zero, since Update divides by it.
  float m_timeLimit = 0;

  float m_time = 0;
  // Tap may lift it past 1 until FixedUpdate clamps it again.
  float m_progress = 0;
  // Holds back the drain, the clock and the bars until Start's delayed call.
  bool m_isStarted = false;
  float m_difficultyIncreasingCoef = 1;
  float m_difficultyDecayCoef = 1;
  // The pending reappear, kept so that the next tap can restart it.
  RoutineHandle m_task;
};

}  // namespace hm
