// Turns the pointer's state in each frame into the events of PointerHandlers. Owned by the UiSystem.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hm {

class Input;
class Object;
class PointerHandler;
class UiSystem;

class PointerRouter {
 public:
  void Route(const Input& input, const UiSystem& ui);

  Vec2 Position() const { return m_position; }
  // Whether anything of the interface lies under the pointer.
  bool OverInterface() const { return static_cast<bool>(m_hit); }

  // The object that a press on `hit` goes to, or null.
  static Object* PressTarget(Object* hit);

 private:
  using Handlers = std::vector<Ref<PointerHandler>>;

  void Hover(Object* hit);
  void Press();
  void Drag();
  void Release(bool mayClick);

  Vec2 m_position{-1};
  Ref<Object> m_hit;
  // Each from the object that was hit up to the root. Handlers may destroy or hide one another at any event.
  Handlers m_hovered, m_formerlyHovered, m_underPress;
  Ref<Object> m_pressTarget;
  Ref<PointerHandler> m_dragged;
  Vec2 m_pressPosition{0};
  float m_dragThreshold = 0;
  bool m_down = false;
};

}  // namespace hm
