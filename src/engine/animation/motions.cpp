/*
 * Moves an object's local position over time, either straight to a goal or in random jolts about a
 * place of rest. A call to start stores the values and sets the clock, and Animate then does the
 * moving until the time is up.
 */
#include "engine/animation/motions.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(PanelMove);
HM_COMPONENT(PositionShake);

void PanelMove::Describe(Fields& fields) {
  fields("to", m_to);
  fields("duration", m_duration);
  fields("onComplete", m_onComplete);
  fields.Handler("Move", this, &PanelMove::Play);
}

void PanelMove::MoveTo(Vec3 worldPosition, float seconds, Signal<> onComplete) {
  m_to = worldPosition;
  m_duration = seconds;
  m_onComplete = std::move(onComplete);
  Play();
}

// The goal is converted once, at the start; without a parent, local space is world space. Playing
// again midway sets out from the present place.
void PanelMove::Play() {
  const Object* const parent = Owner().Parent();
  m_localFrom = transform().LocalPosition();
  m_localTo = parent ? parent->transform().WorldToLocal(m_to) : m_to;
  m_elapsed = 0;
}

void PanelMove::Animate() {
  if (!m_elapsed) return;
  *m_elapsed += DeltaTime();
  // A duration of zero fails this test at once, so the object jumps to its goal and nothing is
  // divided by zero.
  if (*m_elapsed < m_duration)
    return transform().SetLocalPosition(Lerp(m_localFrom, m_localTo, *m_elapsed / m_duration));
  transform().SetLocalPosition(m_localTo);
  // Stops before the handler runs, because the handler may start the next move, which a later stop
  // would cancel.
  Stop();
  m_onComplete();
}

void PositionShake::Describe(Fields& fields) {
  fields("amount", m_amount);
  fields("duration", m_duration);
  fields.Handler("Shake", this, &PositionShake::Play);
}

void PositionShake::Shake(Vec3 amount, float seconds) {
  m_amount = amount;
  m_duration = m_remaining = seconds;
}

void PositionShake::Animate() {
  if (m_remaining <= 0) return;
  // Held at zero, so the last jolt has no strength and puts the object back exactly at rest. With
  // a quarter of the time left, jolts reach a quarter of the amount.
  m_remaining = std::max(0.0f, m_remaining - DeltaTime());
  Random& random = engine().random();
  const Vec3 jolt{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  Displace(jolt * m_amount * (m_remaining / m_duration));
}

void PositionShake::OnDisable() {
  // A shake cut short goes back to rest at once, as no further Animate would bring it there.
  if (std::exchange(m_remaining, 0) > 0) Displace(Vec3(0));
}

// An empty m_displaced differs from any position, so the first jolt takes the present place as the
// place of rest.
void PositionShake::Displace(Vec3 offset) {
  // Whoever else moved the object meanwhile has chosen its new place of rest.
  if (m_displaced != transform().LocalPosition()) m_rest = transform().LocalPosition();
  m_displaced = m_rest + offset;
  transform().SetLocalPosition(*m_displaced);
}

}  // namespace hm
