/*
 * Holds the tree of objects and drives their components through each frame. BeginFrame swaps in a
 * wanted scene; Simulate starts newcomers, runs fixed steps, updates, routines, delayed calls and
 * the late passes, then frees what was doomed; EndFrame resumes the last routines and closes the
 * gaps in m_live. Component code may enable or destroy others at nearly every step, so m_live and
 * m_newcomers are walked by index and removal is put off.
 */
#include "engine/scene/scene.h"

#include "engine/io/assets.h"
#include "engine/scene/guard.h"
#include "engine/scene/template.h"
#include "engine/scene/template_builder.h"

namespace hm {

Scene::Scene(Engine& engine, const Clock& clock, Assets& assets)
    : m_engine(engine), m_clock(clock), m_assets(assets), m_scheduler(clock) {}

// Done here while the scheduler and the lists still exist, since farewells may use them.
Scene::~Scene() { Clear(); }

Object& Scene::Create(std::string name, Object* parent) {
  auto object = std::make_unique<Object>(*this, std::move(name));
  if (parent) {
    object->m_parent = parent;
    object->m_active = parent->m_active;
    object->m_layer = parent->m_layer;
  }
  Object::List& siblings = object->Siblings();
  return *siblings.emplace_back(std::move(object));
}

Object* Scene::Instantiate(const Template& source, Object* parent) {
  const TemplateNode* const tree = source.Expanded(m_assets);
  return tree ? TemplateBuilder(*this).Build(*tree, parent) : nullptr;
}

Object* Scene::Instantiate(std::string_view assetName, Object* parent) {
  const auto source = m_assets.Load<Template>(assetName);
  return source ? Instantiate(*source, parent) : nullptr;
}

// Being a routine, it asks for the load only on its first step. BeginFrame clears m_wanted for a
// missing scene too, so the wait ends either way.
Routine Scene::LoadAsync(std::string name) {
  Load(std::move(name));
  while (m_wanted) co_await NextFrame();
}

Object* Scene::Find(std::string_view path) const {
  for (const auto& root : m_roots) {
    if (root->Name() == path) return root.get();
    if (path.starts_with(root->Name() + '/')) return root->Find(path.substr(root->Name().size() + 1));
    if (Object* const found = root->Find(path)) return found;
  }
  return nullptr;
}

void Scene::BeginFrame() {
  if (!m_wanted) return;
  // Taken out before anything is destroyed, so a Load made in a farewell stays wanted for the next
  // frame.
  std::string name = *std::exchange(m_wanted, std::nullopt);
  const auto source = m_assets.Load<Template>("Scenes/" + name);
  if (!source) return;

  DestroyRoots(false);
  m_name = std::move(name);
  Instantiate(*source);
}

void Scene::Simulate() {
  StartNewcomers();
  RunFixedSteps();
  CallStarted(&Component::Update);
  m_scheduler.Resume(Scheduler::Phase::Update);
  m_scheduler.MakeDueCalls();
  // What this frame created is set up and posed before it is first drawn.
  StartNewcomers();
  CallStarted(&Component::Animate);
  CallStarted(&Component::LateUpdate);
  DestroyDoomed();
}

void Scene::EndFrame() {
  m_scheduler.Resume(Scheduler::Phase::EndOfFrame);
  // Slots close up only here, outside the passes that walk them: [A, null, C] becomes [A, C], and
  // the index of C goes from 2 to 1.
  if (std::erase(m_live, nullptr) == 0) return;
  for (size_t i = 0; i < m_live.size(); ++i) m_live[i]->m_liveIndex = i;
}

void Scene::NotifyPause(bool paused) {
  for (Component* component : FindComponents<Component>()) {
    if (component->m_awake) Guard(*component, [&] { component->OnApplicationPause(paused); });
  }
}

void Scene::NotifyQuit() {
  for (Component* component : FindComponents<Component>()) {
    if (component->m_awake) Guard(*component, [&] { component->OnApplicationQuit(); });
  }
}

void Scene::Clear() {
  DestroyRoots(false);
  while (!m_roots.empty()) DestroyRoots(true);
}

void Scene::SetLive(Component& component, bool live) {
  if (!live) {
    // Erasing would shift the slots under a running pass and falsify the m_liveIndex of those
    // behind.
    m_live[component.m_liveIndex] = nullptr;
    return;
  }
  component.m_liveIndex = m_live.size();
  m_live.push_back(&component);
  if (!component.m_started) m_newcomers.emplace_back(component);
}

void Scene::StartNewcomers() {
  // The size is read anew each time, as a start may enable further components, which then start in
  // this same loop.
  for (size_t i = 0; i < m_newcomers.size(); ++i) {
    if (Component* const component = m_newcomers[i].Get()) component->EnsureStarted();
  }
  m_newcomers.clear();
}

void Scene::RunFixedSteps() {
  m_inFixedStep = true;
  // The remainder carries over: with a step of 0.02 s, a frame of 0.05 s runs two and leaves 0.01
  // s.
  for (m_unsteppedTime += m_clock.DeltaTime(); m_unsteppedTime >= Clock::kFixedStep;
       m_unsteppedTime -= Clock::kFixedStep) {
    CallStarted(&Component::FixedUpdate);
    m_scheduler.Resume(Scheduler::Phase::FixedStep);
  }
  m_inFixedStep = false;
}

// A component enabled during the pass waits for the next one, so none is called twice.
void Scene::CallStarted(void (Component::*step)()) {
  for (size_t i = 0, count = m_live.size(); i < count; ++i) {
    Component* const component = m_live[i];
    if (component && component->m_started) Guard(*component, [&] { (component->*step)(); });
  }
}

void Scene::DestroyDoomed() {
  // Farewells may doom more, which lands in the emptied lists and is taken by the next round. A
  // Ref may be null by then, its target gone with a parent.
  while (!m_doomedComponents.empty() || !m_doomedObjects.empty()) {
    for (const Ref<Component>& doomed : std::exchange(m_doomedComponents, {})) {
      Component* const component = doomed.Get();
      if (!component) continue;
      component->Retire();
      component->EndLife();
      std::erase_if(component->Owner().m_components,
                    [&](const auto& owned) { return owned.get() == component; });
    }
    for (const Ref<Object>& doomed : std::exchange(m_doomedObjects, {})) {
      if (doomed) DestroyNow(*doomed);
    }
  }
}

void Scene::DestroyNow(Object& object) {
  // A farewell may add components or children, which are then owed their own.
  for (bool settled = false; !std::exchange(settled, true);) {
    // A round that meets an unretired component asks for another, so the last one finds nothing
    // new. Retire is thus called again on retired components and must bear it.
    for (Component* component : object.GetComponentsInChildren<Component>()) {
      if (!component->m_retired) settled = false;
      component->Retire();
    }
  }
  object.EndLives();
  object.Detach();
}

void Scene::DestroyRoots(bool keptToo) {
  for (const auto& root : m_roots) {
    if (keptToo || !root->m_keptAcrossScenes) root->Destroy();
  }
  DestroyDoomed();
}

}  // namespace hm
