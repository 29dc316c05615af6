#include "stage/effects/steady_motions.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(CameraPan);
HM_COMPONENT(CameraWiggle);
HM_COMPONENT(AutoRotateScript);
HM_COMPONENT(ParticleLimiter);

void CameraPan::Describe(Fields& fields) {
  fields("sensitisity", m_Sensitisity);
  fields("inputMode", m_InputMode, {"mouse", "axis"});
  fields("rate", m_rate);
  fields("active", m_active);
  fields.Handler("SetAxis", this, &CameraPan::SetAxis);
  fields.Handler("SetActive", this, &CameraPan::SetActive);
}

void CameraPan::Update() {
  if (!m_active) return;
  if (m_InputMode == InputMode::Mouse) {
    const float half = std::max(1, engine().screen().size.x / 2);
    m_axis = (engine().input().PointerPosition().x - half) / half;
  }
  transform().Rotate({0, m_axis * m_Sensitisity * m_rate * DeltaTime(), 0});
}

void CameraWiggle::Describe(Fields& fields) {
  fields("xCurve", m_xCurve);
  fields("yCurve", m_yCurve);
  if (fields("duration", m_duration) && m_duration <= 0) fields.Fail("a lap must take some time");
  fields("xMove", m_xMove);
  fields("yMove", m_yMove);
}

void CameraWiggle::Start() { m_rest = transform().Position(); }

void CameraWiggle::Update() {
  m_counter = std::fmod(m_counter + DeltaTime(), m_duration);
  const float lap = m_counter / m_duration;
  const Vec3 offset{m_xMove ? m_xCurve.Evaluate(lap) : 0, m_yMove ? m_yCurve.Evaluate(lap) : 0, 0};
  transform().SetPosition(m_rest + offset);
}

void AutoRotateScript::Describe(Fields& fields) {
  fields("t", m_t);
  fields("speed", m_speed);
}

void AutoRotateScript::Update() {
  m_t += m_speed * DeltaTime();
  transform().SetLocalAngle(m_t);
}

void ParticleLimiter::Start() {
  if (auto* const particles = Owner().GetComponent<ParticleSystem>()) {
    particles->SetVelocityOverLifetime(Vec3(Vec2(particles->VelocityOverLifetime()), 0));
  }
}

}  // namespace hm
