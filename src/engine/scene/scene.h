// Every object there is, and the order in which their components are called. The engine owns it. Loading a
// scene by name replaces all objects but those kept across scenes.
#pragma once

#include <optional>

#include "engine/scene/object.h"
#include "engine/scene/scheduler.h"

namespace hm {

class Assets;
class Template;

class Scene {
 public:
  Scene(Engine& engine, const Clock& clock, Assets& assets);
  ~Scene();

  Engine& engine() const { return m_engine; }
  Assets& assets() const { return m_assets; }
  float DeltaTime() const { return m_inFixedStep ? Clock::kFixedStep : m_clock.DeltaTime(); }

  Object& Create(std::string name, Object* parent = nullptr);
  // Null, with the reasons logged, when the template is broken or there is no asset of that name.
  Object* Instantiate(const Template& source, Object* parent = nullptr);
  Object* Instantiate(std::string_view assetName, Object* parent = nullptr);

  const std::string& Name() const { return m_name; }
  // The template "Scenes/" + name takes over as the next frame begins. A missing one is logged and changes
  // nothing.
  void Load(std::string name) { m_wanted = std::move(name); }
  // The same, for a routine that waits until it has happened.
  Routine LoadAsync(std::string name);

  const Object::List& Roots() const { return m_roots; }
  // The first object of that name or path, active or not.
  Object* Find(std::string_view path) const;
  template <class T>
  T* FindComponent() const {
    for (const auto& root : m_roots) {
      if (T* const found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents() const {
    std::vector<T*> all;
    for (const auto& root : m_roots) root->Collect(all);
    return all;
  }

  // The scene's share of a frame, in the order the engine calls it.
  void BeginFrame();
  void Simulate();
  void EndFrame();

  void NotifyPause(bool paused);
  void NotifyQuit();
  // Destroys every object now: the scene's own first, then the kept ones.
  void Clear();

 private:
  friend class Component;
  friend class Object;

  void SetLive(Component& component, bool live);
  void StartNewcomers();
  void RunFixedSteps();
  void CallStarted(void (Component::*step)());
  void DestroyDoomed();
  void DestroyNow(Object& object);
  void DestroyRoots(bool keptToo);

  Engine& m_engine;
  const Clock& m_clock;
  Assets& m_assets;
  Scheduler m_scheduler;
  Object::List m_roots;
  // In the order they were enabled; one that leaves is a null until the frame ends.
  std::vector<Component*> m_live;
  std::vector<Ref<Component>> m_newcomers;
  std::vector<Ref<Component>> m_doomedComponents;
  std::vector<Ref<Object>> m_doomedObjects;
  std::string m_name;
  std::optional<std::string> m_wanted;
  double m_unsteppedTime = 0;
  bool m_inFixedStep = false;
};

}  // namespace hm
