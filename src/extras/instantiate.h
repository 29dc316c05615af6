// How the collection screens make their entries.
#pragma once

#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace hm {

// Makes `source` as the last child of `parent` and answers its first T. Throws when it has none.
template <class T>
T& Instantiate(const Template& source, Object& parent) {
  return *Ref(Ref(parent.scene().Instantiate(source, &parent))->GetComponentInChildren<T>());
}

// Hidden at once, they leave their places in the layout to the entries made in the same frame.
inline void RemoveChildren(Object& parent) {
  for (const auto& child : parent.Children()) child->SetActive(false);
  parent.DestroyChildren();
}

}  // namespace hm
