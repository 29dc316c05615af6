// Turns its object about its own up axis, after the pointer or after an axis that controls set.
#pragma once

#include "engine/scene/component.h"

namespace hm {

class CameraPan : public Component {
 public:
  enum class InputMode { Mouse = 0, Axis = 1 };

  void Describe(Fields& fields) override;

  void SetInputMode(InputMode mode) { m_InputMode = mode; }
  // From -1, which turns left, to 1.
  void SetAxis(float value) { m_axis = value; }
  void SetActive(bool value) { m_active = value; }

 private:
  void Update() override;

  float m_Sensitisity = 1;
  InputMode m_InputMode = InputMode::Mouse;
  float m_rate = 45;
  bool m_active = true;
  float m_axis = 0;
};

}  // namespace hm
