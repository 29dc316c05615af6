/*
 * DoShake only sets the time and strength; Update then moves the object each frame until the time
 * is used up, and restores it on the frame after.
 */
#include "stage/effects/camera_shake.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(CameraShake);

void CameraShake::Describe(Fields& fields) { fields("camTransform", m_camTransform); }

void CameraShake::Awake() {
  if (!m_camTransform) m_camTransform = Owner();
  m_originalPos = m_camTransform->transform().LocalPosition();
}

void CameraShake::DoShake(float duration, float intensity) {
  m_shake = duration;
  m_shakeAmount = intensity;
  m_isShaking = true;
}

void CameraShake::Update() {
  if (!m_isShaking) return;
  Transform& shaken = m_camTransform->transform();
  if (m_shake > 0) {
    // Offsets start from the stored place, so they do not add up.
    shaken.SetLocalPosition(m_originalPos + engine().random().InsideUnitSphere() * m_shakeAmount);
    m_shake -= DeltaTime();
    return;
  }
  shaken.SetLocalPosition(m_originalPos);
  // Cleared before the report, so a DoShake called from endShake stays in force.
  m_isShaking = false;
  endShake({false, "camerashake"});
}

}  // namespace hm
