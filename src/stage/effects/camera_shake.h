// Shakes its object about the place where it was made, then puts it back and reports (false, "camerashake").
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "framework/services/korv_action.h"

namespace hm {

class CameraShake : public Component {
 public:
  void Describe(Fields& fields) override;

  void DoShake(float duration, float intensity);
  // Leaves the object where it is, and reports nothing.
  void Stop() { m_isShaking = false; }

  KorvAction endShake;

 private:
  void Awake() override;
  void Update() override;

  Ref<Object> m_camTransform;
  Vec3 m_originalPos{0};
  float m_shake = 0;
  float m_shakeAmount = 0.7f;
  bool m_isShaking = false;
};

}  // namespace hm
