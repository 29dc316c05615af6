// Effects that turn or move their object for as long as it lives. Templates set them up.
#pragma once

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace hm {

// Turns about its own up axis, the faster the further the pointer or the axis is from the middle.
class CameraPan : public Component {
 public:
  enum class InputMode { Mouse, Axis };

  void Describe(Fields& fields) override;
  void SetAxis(float value) { m_axis = value; }
  void SetActive(bool value) { m_active = value; }

 private:
  void Update() override;

  float m_Sensitisity = 1;
  InputMode m_InputMode = InputMode::Mouse;
  float m_rate = 45;  // Degrees a second.
  bool m_active = true;
  float m_axis = 0;
};

// Follows a curve in x and one in y, lap after lap, around the place in the world where it began.
class CameraWiggle : public Component {
  void Describe(Fields& fields) override;
  void Start() override;
  void Update() override;

  Curve m_xCurve, m_yCurve;
  float m_duration = 1;
  bool m_xMove = true;
  bool m_yMove = true;
  float m_counter = 0;
  Vec3 m_rest{0};
};

class AutoRotateScript : public Component {
  void Describe(Fields& fields) override;
  void Update() override;

  float m_t = 0;
  float m_speed = 6;  // Degrees a second, anticlockwise.
};

// Keeps the particles of its object from drifting out of the picture's plane.
class ParticleLimiter : public Component {
  void Start() override;
};

}  // namespace hm
