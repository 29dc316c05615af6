// Minigame Six: tap right and left by turns to fill a draining bar before the timer runs out.
#pragma once

#include "stage/minigames/vn_quicktime_event_control.h"

namespace hm {

class AudioSource;
class Image;
class QuicktimeTapText;
class RectTransform;
class SkeletonAnimation;
class Text;

class QuickTimeEventSix : public VNQuicktimeEventControl {
 public:
  void Describe(Fields& fields) override;

  void RightKeyDown() { KeyDown(kRight); }
  // Releases do not depend on m_IsStarted, so a touch button held when the game ends can still go
  // back to its released picture.
  void RightKeyUp() { ShowPressed(kRight, false); }
  void LeftKeyDown() { KeyDown(kLeft); }
  void LeftKeyUp() { ShowPressed(kLeft, false); }
  // One tap's gain.
  void Progress();

 private:
  // The values index m_mobileTexts, so the left hint comes first in that list.
  enum Side { kLeft, kRight };

  void Start() override;
  void Update() override;

  void ReadKey(std::string_view key, Side side);
  void KeyDown(Side side);
  void ShowPressed(Side side, bool pressed);
  void Finish(bool won);

  Ref<SkeletonAnimation> m_skeletonData;
  Ref<Image> m_ProgressBarImage, m_TimerBarImage;
  Ref<RectTransform> m_TimerHandle;
  Ref<CanvasGroup> m_ControlsCanvasGroup, m_TextBoxCanvasGroup;
  Ref<Text> m_TextBox;
  std::vector<Ref<Object>> m_leftMobileButtons, m_rightMobileButtons;  // Released, pressed.
  std::vector<Ref<QuicktimeTapText>> m_mobileTexts;                    // By side.
  Ref<AudioSource> m_audioSource;
  Ref<Object> m_ButtonsContainer, m_MobileControlsContainer;
  float m_decaySpeed = 0;
  float m_increaseSpeed = 0;
  float m_timeLimit = 0;

  // Can pass 1 after a tap, which Update takes as a win on its next run.
  float m_progress = 0;
  float m_time = 0;
  // The side whose tap earns progress; KeyDown flips it after each tap that counts.
  Side m_nextSide = kRight;
  bool m_IsStarted = false;
  float m_difficultyIncreasingCoef = 1;
  float m_difficultyDecayCoef = 1;
  // Kept so that Finish can replace a fade-in that is still running.
  RoutineHandle m_controlsFade;
};

}  // namespace hm
