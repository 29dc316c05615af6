/*
 * Drives a component's life from three facts: whether its object is active, whether it is enabled
 * and whether it is retired. Reconcile compares these with the steps already taken and calls what
 * is owed, so it can run after each change. Start is left to EnsureStarted, while routines and
 * delayed calls go to the scene's scheduler with this component as their owner.
 */
#include "engine/scene/component.h"

#include "engine/scene/fields.h"
#include "engine/scene/guard.h"
#include "engine/scene/scene.h"

namespace hm {

Transform& Component::transform() const { return m_object->transform(); }

Engine& Component::engine() const { return m_object->scene().engine(); }

float Component::DeltaTime() const { return m_object->scene().DeltaTime(); }

void Component::SetEnabled(bool enabled) {
  m_enabled = enabled;
  Reconcile();
}

void Component::EnsureStarted() {
  // The flag is set before the call, so a Start that throws or comes back here is not run twice.
  if (m_live && !std::exchange(m_started, true)) Guard(*this, [this] { Start(); });
}

void Component::Destroy() { m_object->scene().m_doomedComponents.emplace_back(this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (m_retired) return {};
  if (!m_object->ActiveInHierarchy()) {
    LogError("{}: cannot start a routine on an inactive object", m_object->Path());
    return {};
  }
  // Set before the scheduler runs the first step, which may itself call StopAllRoutines.
  m_hostsRoutines = true;
  return m_object->scene().m_scheduler.Start(*this, std::move(routine));
}

void Component::RestartRoutine(RoutineHandle& handle, Routine routine) {
  handle.Stop();
  const RoutineHandle started = StartRoutine(std::move(routine));
  // The first step may itself have restarted the handle, and then the later routine is the one to keep.
  if (handle.Running()) {
    started.Stop();
  } else {
    handle = started;
  }
}

void Component::StopAllRoutines() {
  if (std::exchange(m_hostsRoutines, false)) m_object->scene().m_scheduler.StopRoutines(*this);
}

void Component::Invoke(std::string_view handler, float seconds) {
  const auto found = Fields::FindHandler(*this, handler);
  if (!found) return LogError("{}: there is no handler \"{}\" to invoke", m_object->Path(), handler);
  m_object->scene().m_scheduler.Delay(*this, std::string(handler), seconds,
                                      [call = found->call] { call({}); });
}

void Component::Invoke(std::function<void()> call, float seconds) {
  m_object->scene().m_scheduler.Delay(*this, {}, seconds, std::move(call));
}

void Component::CancelInvoke(std::string_view handler) {
  m_object->scene().m_scheduler.CancelCalls(*this, handler);
}

void Component::Reconcile() {
  const auto present = [this] { return !m_retired && m_object->ActiveInHierarchy(); };
  if (present() && !std::exchange(m_awake, true)) Guard(*this, [this] { Awake(); });

  // Presence is asked again, since Awake may have deactivated the object or disabled this
  // component.
  if (const bool live = present() && m_enabled; live != m_live) {
    m_live = live;
    m_object->scene().SetLive(*this, live);
    Guard(*this, [&] { live ? OnEnable() : OnDisable(); });
  }
  if (!present()) StopAllRoutines();
}

void Component::Retire() {
  if (std::exchange(m_retired, true)) return;
  // m_retired is already set, so this takes a live component through OnDisable and stops its
  // routines before OnDestroy.
  Reconcile();
  if (m_awake) Guard(*this, [this] { OnDestroy(); });
}

}  // namespace hm
