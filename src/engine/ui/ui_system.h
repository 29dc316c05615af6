// The interface as a whole: its canvases, and its two steps in a frame. The engine owns the one instance.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/pointer_router.h"

namespace hm {

class Canvas;

class UiSystem {
 public:
  struct ReachableControl {
    std::string name;
    std::string label;  // the first text that shows in it
    Rect rect;          // what shows of it, in pixels from the bottom left
  };

  void RouteInput(const Input& input) { m_pointer.Route(input, *this); }
  void LayOut();
  // For what was opened after the frame was drawn: the next frame's input must find its controls in place.
  void LayOutIfCanvasAdded();

  // The topmost object that catches a pointer at that pixel, or null.
  Object* HitTest(Vec2 screenPoint) const;
  const PointerRouter& Pointer() const { return m_pointer; }

  // What a tap in its middle would work now, and every text that shows. Lower canvases come first.
  std::vector<ReachableControl> ReachableControls() const;
  std::vector<std::string> VisibleTexts() const;

  void Add(Canvas& canvas) {
    m_canvases.push_back(&canvas);
    m_canvasAdded = true;
  }
  void Remove(Canvas& canvas) { std::erase(m_canvases, &canvas); }

 private:
  std::vector<Canvas*> InDrawingOrder() const;

  std::vector<Canvas*> m_canvases;
  bool m_canvasAdded = false;
  PointerRouter m_pointer;
};

}  // namespace hm
