/*
 * Adds two curves, read at the same share of a repeating period, to the world position stored at
 * Start. An axis that is switched off adds 0.
 */
#include "stage/effects/camera_wiggle.h"

#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(CameraWiggle);

void CameraWiggle::Describe(Fields& fields) {
  fields("xCurve", m_xCurve);
  fields("yCurve", m_yCurve);
  if (fields("duration", duration) && duration <= 0) fields.Fail("must be more than 0");
  fields("xMove", m_xMove);
  fields("yMove", m_yMove);
}

void CameraWiggle::Start() { m_rest = transform().Position(); }

void CameraWiggle::Update() {
  // The remainder carries over: with a duration of 1, 0.98 + 0.05 goes on at 0.03.
  m_counter = std::fmod(m_counter + DeltaTime(), duration);
  const float t = m_counter / duration;
  transform().SetPosition(m_rest +
                          Vec3(m_xMove ? m_xCurve.Evaluate(t) : 0, m_yMove ? m_yCurve.Evaluate(t) : 0, 0));
}

}  // namespace hm
