// Moves its object about its first place along two curves, over and over, like a camera held in the hand.
#pragma once

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace hm {

class CameraWiggle : public Component {
 public:
  void Describe(Fields& fields) override;

  float duration = 1;

 private:
  void Start() override;
  void Update() override;

  Curve m_xCurve, m_yCurve;
  bool m_xMove = true;
  bool m_yMove = true;
  float m_counter = 0;
  Vec3 m_rest{0};
};

}  // namespace hm
