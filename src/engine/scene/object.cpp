/*
 * Keeps the object tree: who holds whom, which objects are active and how they are found by name.
 * An object is owned by one list, its parent's children or the scene's roots, and moves by being
 * detached and put in another place. A change of its own flag or of its parent ends in
 * PropagateActive, which works out m_active downwards and then reconciles the components affected.
 * Destroying only queues the object with the scene.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace hm {

std::string Object::Path() const { return m_parent ? m_parent->Path() + '/' + m_name : m_name; }

void Object::SetActive(bool active) {
  m_activeSelf = active;
  PropagateActive();
}

// All flags change before any component hears of it, so each callback sees a tree that is already consistent.
void Object::PropagateActive() {
  std::vector<Component*> affected;
  MarkActive(affected);
  for (Component* component : affected) component->Reconcile();
}

void Object::MarkActive(std::vector<Component*>& affected) {
  const bool active = m_activeSelf && (!m_parent || m_parent->m_active);
  // If m_active stays as it was, nothing below can change either: switching a child under an
  // inactive parent stops here.
  if (std::exchange(m_active, active) == active) return;
  for (const auto& component : m_components) affected.push_back(component.get());
  for (const auto& child : m_children) child->MarkActive(affected);
}

void Object::Destroy() {
  if (!std::exchange(m_doomed, true)) m_scene.m_doomedObjects.emplace_back(this);
}

void Object::DestroyChildren() {
  for (const auto& child : m_children) child->Destroy();
}

void Object::KeepAcrossScenes() {
  SetParent(nullptr, true);
  m_keptAcrossScenes = true;
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
  if (parent == m_parent) return;
  for (const Object* ancestor = parent; ancestor; ancestor = ancestor->m_parent) {
    if (ancestor == this) return LogError("{}: an object cannot be put below itself", Path());
  }
  // The world pose is read while the old parent still applies.
  const Vec3 position = m_transform.Position();
  const Quat rotation = m_transform.Rotation();
  const Vec3 scale = m_transform.WorldScale();

  // Detach finds its list through m_parent, so it must run before m_parent changes; the push then
  // reaches the new list.
  auto self = Detach();
  m_parent = parent;
  Siblings().push_back(std::move(self));
  m_transform.Invalidate();
  if (keepWorldPose) {
    m_transform.SetPosition(position);
    m_transform.SetRotation(rotation);
    m_transform.SetWorldScale(scale);
  }
  PropagateActive();
}

size_t Object::SiblingIndex() const {
  const List& siblings = Siblings();
  return std::ranges::find(siblings, this, &List::value_type::get) - siblings.begin();
}

void Object::SetSiblingIndex(size_t index) {
  List& siblings = Siblings();
  auto self = Detach();
  // The index counts without the object itself: moving A to 1 in A, B, C leaves B, C and then
  // gives B, A, C. Too large an index puts it last.
  siblings.insert(siblings.begin() + static_cast<ptrdiff_t>(std::min(index, siblings.size())),
                  std::move(self));
}

Object* Object::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  // Going level by level makes the nearest match win.
  std::vector<const Object*> queue{this};
  for (size_t i = 0; i < queue.size(); ++i) {
    for (const auto& child : queue[i]->m_children) {
      if (child->m_name == name) {
        // The first match is final: if that Row has no Label, a farther Row is not tried.
        return slash == std::string_view::npos ? child.get() : child->Find(path.substr(slash + 1));
      }
      queue.push_back(child.get());
    }
  }
  return nullptr;
}

Component& Object::Attach(std::unique_ptr<Component> component) {
  Component& attached = *m_components.emplace_back(std::move(component));
  attached.m_object = this;
  // Reconcile needs m_object. On an active object, Awake has run before the caller gets the
  // component.
  attached.Reconcile();
  return attached;
}

Object::List& Object::Siblings() const { return m_parent ? m_parent->m_children : m_scene.m_roots; }

std::unique_ptr<Object> Object::Detach() {
  List& siblings = Siblings();
  const auto place = siblings.begin() + static_cast<ptrdiff_t>(SiblingIndex());
  auto self = std::move(*place);
  siblings.erase(place);
  return self;
}

void Object::EndLives() {
  EndLife();
  for (const auto& component : m_components) component->EndLife();
  for (const auto& child : m_children) child->EndLives();
}

}  // namespace hm
