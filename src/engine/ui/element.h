// The base of the components that take part in a canvas: in its layout, its picture or its hit test. An
// object that has one and no <Rect> gets a rectangle that fills its parent.
#pragma once

#include "engine/ui/rect_transform.h"

namespace hm {

class DrawList;

class UiElement : public Component {
 public:
  RectTransform& rect() const;

  // The length that its content asks for.
  virtual float Measure(int /*axis*/) { return 0; }
  // Whether Arrange gives the children their slots.
  virtual bool ArrangesChildren() const { return false; }
  virtual void Arrange(int /*axis*/) {}
  // After everything below it has its place.
  virtual void OnLaidOut() {}

  // Draws in the space of its rectangle. `opacity` is that of the groups above it.
  virtual void Paint(DrawList& /*list*/, float /*opacity*/) {}
  // Whether a pointer inside its rectangle stops here.
  virtual bool CatchesPointer() const { return false; }

 protected:
  // An override calls these.
  void OnEnable() override;
  void OnDisable() override;

 private:
  mutable RectTransform* m_rect = nullptr;
};

}  // namespace hm
