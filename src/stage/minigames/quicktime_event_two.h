// Minigame Two: press each letter that is shown before its timer empties. It reads only the keyboard.
#pragma once

#include "stage/minigames/vn_quicktime_event_control.h"

namespace hm {

class Image;
class RectTransform;
class Text;

class QuicktimeEventTwo : public VNQuicktimeEventControl {
 public:
  void Describe(Fields& fields) override;

 private:
  void Start() override { ShowKey(); }
  void Update() override;

  void ShowKey();
  Routine CountDown();

  Ref<RectTransform> m_area;
  Ref<Object> m_quicktimeButton;
  Ref<Text> m_quicktimeKey;
  Ref<Image> m_quicktimeTimer;
  int32_t m_victoryInt = 1;

  std::string m_currentKey;
  float m_currentTimer = 0;
  float m_startTimer = 0;
  int32_t m_currentScore = 0;
  RoutineHandle m_countdown;
};

}  // namespace hm
