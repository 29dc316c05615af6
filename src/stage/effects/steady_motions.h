// Effects that keep their object turning, or its particles flat. Templates set them up.
#pragma once

#include "engine/scene/component.h"

namespace hm {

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
