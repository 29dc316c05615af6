// Minigame Eight: type four codes of five digits within twenty seconds. Each one drags the lift's doors
// further shut.
#pragma once

#include "stage/minigames/vn_quicktime_event_control.h"

namespace hm {

class Animator;
class CameraWiggle;
class Image;
class Text;

class QuickTimeEventEight : public VNQuicktimeEventControl {
 public:
  void Describe(Fields& fields) override;

  void PressKey(int32_t value);
  void ShowTexts() { SetTextsShown(true); }

 private:
  // One digit of the code on the screen.
  struct Cue {
    void Describe(Fields& fields);

    Ref<Animator> animator;
    Ref<Image> timer;
    Ref<Text> text;
  };

  void Start() override;
  void Update() override;
  void LateUpdate() override { m_KeyDown = 0; }

  Routine Play();
  void DrawSequence();
  Routine ReadSequence();
  void WinSequence();
  void FailSequence(size_t position);
  void SetTextsShown(bool shown);
  Routine MoveDoors();
  Routine Lose();
  // How far each door stands from the middle.
  float Doors() const;
  void SetDoors(float distance);

  Ref<Animator> m_GhostAnimator;
  std::vector<Cue> m_cues;
  Ref<Object> m_LeftDoor, m_RightDoor;
  Ref<CameraWiggle> m_CameraWiggle;
  Ref<CanvasGroup> m_BlackCanvasGroup;
  Ref<Image> m_TimerBarImage;
  Ref<Object> m_GhostScratch, m_MobileControlsContainer;

  std::vector<int32_t> m_keySequence;
  float m_time = 0;
  bool m_hasStarted = false;
  bool m_isDecided = false;
  int32_t m_KeyDown = 0;  // The digit entered in this frame.
  int32_t m_wins = 0;
  float m_initialWiggleDuration = 0;
  RoutineHandle m_moveDoorsEnumerator;
};

// There is no ninth minigame; only its name is kept.
class QuickTimeEventNine : public Component {};

}  // namespace hm
