// A piece of behaviour on an object, which owns it. The engine calls the protected steps; a component
// overrides the ones it needs. Its constructor must not reach for the object or the engine: Awake is the
// place.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/scene/routine.h"

namespace hm {

class Engine;
class Fields;
class Object;
class Transform;

class Component : public Tracked {
 public:
  virtual ~Component() = default;

  // Lists what templates may set and call; see fields.h. An override calls its base's first.
  virtual void Describe(Fields&) {}

  Object& Owner() const { return *m_object; }
  Transform& transform() const;
  Engine& engine() const;
  // The length of this frame, or of the fixed step inside FixedUpdate.
  float DeltaTime() const;

  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled, and on an object that is active in the hierarchy.
  bool Live() const { return m_live; }

  // Runs Start now if it is still to come, for a caller whose next call must follow it.
  void EnsureStarted();

  // Removes this component alone, after this frame's late updates.
  void Destroy();

  // Runs the routine to its first wait. It ends early when the object is deactivated or the component
  // destroyed; disabling the component leaves it running.
  RoutineHandle StartRoutine(Routine routine);
  // Stops the routine that `handle` names, then starts this one under it.
  void RestartRoutine(RoutineHandle& handle, Routine routine);
  void StopAllRoutines();

  // Calls after a delay, even if the object was deactivated meanwhile. `handler` is a name from Describe.
  void Invoke(std::string_view handler, float seconds);
  void Invoke(std::function<void()> call, float seconds);
  // Without a name, cancels every delayed call of this component.
  void CancelInvoke(std::string_view handler = {});

 protected:
  // Once, when its object is first active and all of its template's fields are set; also when it is disabled.
  virtual void Awake() {}
  virtual void OnEnable() {}
  // Once, before its first Update.
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  // After routines and delayed calls: where animation systems advance.
  virtual void Animate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  // Only after an Awake. Everything destroyed together with it can still be reached.
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Object;
  friend class Scene;
  friend class TemplateBuilder;

  // Calls whichever of Awake, OnEnable and OnDisable is owed.
  void Reconcile();
  void Retire();

  Object* m_object = nullptr;
  size_t m_liveIndex = 0;
  bool m_enabled = true;
  bool m_awake = false;
  bool m_live = false;
  bool m_started = false;
  bool m_retired = false;
  bool m_hostsRoutines = false;
};

}  // namespace hm
