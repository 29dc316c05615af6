// Components that hear the pointer. Each catches it within its own rectangle, picture or not.
//
// Entering and leaving reach the handlers of the object that is hit and of all its ancestors. A press goes to
// the nearest of those objects that takes presses, and is a click when it ends there without having scrolled
// anything.
#pragma once

#include "engine/core/signal.h"
#include "engine/ui/element.h"

namespace hm {

class PointerHandler : public UiElement {
 public:
  bool Hovered() const { return m_hovered; }
  bool Pressed() const { return m_pressed; }

  // Whether a press stops here instead of going on to an ancestor.
  virtual bool TakesPresses() const { return false; }
  // Whether a press here would do something now.
  virtual bool Works() const { return TakesPresses() && GroupsAllowInput(); }

  bool CatchesPointer() const override { return true; }

 protected:
  // False below a CanvasGroup that is not interactable.
  bool GroupsAllowInput() const;
  // In the screen's pixels.
  Vec2 PointerPosition() const;

  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}

  // Asked once a press has travelled a little. The nearest handler that agrees gets OnDrag in every frame.
  virtual bool BeginDrag(Vec2 /*travel*/) { return false; }
  virtual void OnDrag() {}
  virtual void OnDragEnd() {}
  // True when the notches were used.
  virtual bool OnWheel(float /*notches*/) { return false; }

  // An override calls this.
  void OnDisable() override;

 private:
  friend class PointerRouter;

  bool m_hovered = false;
  bool m_pressed = false;
};

// Keeps the pointer from whatever lies under it.
class Blocker final : public PointerHandler {
 public:
  bool TakesPresses() const override { return true; }
  bool Works() const override { return false; }
};

// The pointer's doings as events for templates and scripts.
class PointerEvents final : public PointerHandler {
 public:
  void Describe(Fields& fields) override;
  bool TakesPresses() const override { return onDown || onUp || onClick; }

  Signal<> onEnter, onExit, onDown, onUp, onClick;

 private:
  void OnPointerEnter() override { onEnter(); }
  void OnPointerExit() override { onExit(); }
  void OnPointerDown() override { onDown(); }
  void OnPointerUp() override { onUp(); }
  void OnPointerClick() override { onClick(); }
};

}  // namespace hm
