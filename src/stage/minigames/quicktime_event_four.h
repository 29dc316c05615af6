// Minigame Four: tap while the ghost shows with her cue. Every miss closes the dark in a little further.
#pragma once

#include "engine/core/math.h"
#include "stage/minigames/vn_quicktime_event_control.h"

namespace hm {

class Animator;
class Camera;
class CameraWiggle;
class Image;
class RectTransform;
class Renderer;
class Text;
class Vignette;

class QuickTimeEventFour : public VNQuicktimeEventControl {
 public:
  void Describe(Fields& fields) override;

  void OnButtonDown() { m_keyPressed = true; }
  float GetVignetteCurrentValue() const { return VignetteAt(m_failedAttempts); }
  float GetCurrentDarkAmountValue() const { return DarkAt(m_failedAttempts); }

 private:
  // Somewhere the ghost can stand. The z of her position is her sorting order.
  struct Place {
    void Describe(Fields& fields);

    Vec3 position{0};
    Vec2 scale{1};
    Vec2 cue{0};
  };

  void Start() override;
  void Update() override;
  void LateUpdate() override { m_keyPressed = false; }

  Routine Play();
  void ShowGhost(const Place& place);
  bool DrawDecoy();
  Routine UntilCueIs(std::string_view state);
  Routine Window();
  void Answer(bool hit);
  Routine Jolt();
  void Finish(bool won);

  // How the screen looks after that many misses.
  float VignetteAt(float misses) const;
  float DarkAt(float misses) const { return misses / m_maxFailedAttempts; }
  void Distort(float misses, float rate);
  Routine EaseDistortion(float misses, float rate);
  void EaseScreen(float intensity, float intensityRate, float dark, float darkRate);
  Routine Darken();
  Routine Clear();

  Ref<Renderer> m_ghostObject;
  Ref<RectTransform> m_visualQue;
  Ref<Animator> m_visualQueAnimator;
  Ref<Image> m_imageTimer, m_darkImage;
  Ref<Text> m_textKey;
  Ref<Camera> m_vignetteCamera;
  Ref<CameraWiggle> m_cameraWiggle;
  Ref<Vignette> m_vignetteScript;
  Ref<Object> m_button;
  std::vector<Place> m_places;
  int32_t m_maxDecoys = 0;
  float m_countdownTime = 1;
  int32_t m_maxFailedAttempts = 3;
  int32_t m_winningCount = 3;
  float m_delayTime = 1;
  float m_vignetteStartingValue = 0.3f;
  float m_vignetteNormalRate = 0.01f;
  float m_vignetteIncreasingRate = 0.02f;
  float m_vignetteReducingRate = 0.02f;

  int32_t m_correctAttempts = 0;
  int32_t m_failedAttempts = 0;
  int32_t m_decoyCount = 0;
  bool m_keyPressed = false;
  std::string m_keyCode;
  float m_difficultyRate = 1;
  RoutineHandle m_distortion;
};

}  // namespace hm
