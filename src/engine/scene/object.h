// A named node of the scene. It owns its transform, its components and its children.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace hm {

class Scene;

class Object final : public Tracked {
 public:
  using List = std::vector<std::unique_ptr<Object>>;

  // Objects are made by Scene::Create and Scene::Instantiate.
  Object(Scene& scene, std::string name) : m_scene(scene), m_name(std::move(name)) {}

  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  // The names from the root down, joined by "/".
  std::string Path() const;

  Scene& scene() const { return m_scene; }
  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }

  // From 0 to 31; cameras choose what they show by it. A new child takes its parent's.
  int Layer() const { return m_layer; }
  void SetLayer(int layer) { m_layer = layer; }

  bool ActiveSelf() const { return m_activeSelf; }
  bool ActiveInHierarchy() const { return m_active; }
  void SetActive(bool active);

  // The object goes, with all below it, after this frame's late updates. Until then it is `Doomed`.
  void Destroy();
  void DestroyChildren();
  bool Doomed() const { return m_doomed || (m_parent && m_parent->Doomed()); }
  // Makes it a root that no scene load destroys.
  void KeepAcrossScenes();

  Object* Parent() const { return m_parent; }
  const List& Children() const { return m_children; }
  // It becomes the last child; a null parent makes it a root.
  void SetParent(Object* parent, bool keepWorldPose = false);
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  // The nearest descendant of that name, active or not; "Row/Label" is the Label within the Row.
  Object* Find(std::string_view path) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  template <class T>
  T& GetOrAddComponent() {
    T* const found = GetComponent<T>();
    return found ? *found : AddComponent<T>();
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

  // These find inactive objects and disabled components too. T may be a base class or an interface.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : m_components) {
      if (T* const found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    T* const found = GetComponent<T>();
    return found || !m_parent ? found : m_parent->GetComponentInParent<T>();
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (T* const found = GetComponent<T>()) return found;
    for (const auto& child : m_children) {
      if (T* const found = child->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  // Its own first, then its descendants' in order.
  template <class T>
  std::vector<T*> GetComponentsInChildren() const {
    std::vector<T*> all;
    Collect(all);
    return all;
  }

 private:
  friend class Scene;
  friend class TemplateBuilder;

  template <class T>
  void Collect(std::vector<T*>& all) const {
    for (const auto& component : m_components) {
      if (T* const found = dynamic_cast<T*>(component.get())) all.push_back(found);
    }
    for (const auto& child : m_children) child->Collect(all);
  }

  Component& Attach(std::unique_ptr<Component> component);
  List& Siblings() const;
  std::unique_ptr<Object> Detach();
  void PropagateActive();
  void MarkActive(std::vector<Component*>& affected);
  void EndLives();

  Scene& m_scene;
  std::string m_name;
  Object* m_parent = nullptr;
  Transform m_transform{*this};
  std::vector<std::unique_ptr<Component>> m_components;
  List m_children;
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_active = true;
  bool m_doomed = false;
  bool m_keptAcrossScenes = false;
};

}  // namespace hm
