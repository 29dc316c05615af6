/*
 * Turns an object by a steadily growing angle each frame, and flattens a particle system's
 * velocity once at the start.
 */
#include "stage/effects/steady_motions.h"

#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(AutoRotateScript);
HM_COMPONENT(ParticleLimiter);

void AutoRotateScript::Describe(Fields& fields) {
  fields("t", m_t);
  fields("speed", m_speed);
}

void AutoRotateScript::Update() {
  m_t += m_speed * DeltaTime();
  // Sets the whole angle, replacing whatever the object had.
  transform().SetLocalAngle(m_t);
}

void ParticleLimiter::Start() {
  if (auto* const particles = Owner().GetComponent<ParticleSystem>()) {
    particles->SetVelocityOverLifetime(Vec3(Vec2(particles->VelocityOverLifetime()), 0));
  }
}

}  // namespace hm
