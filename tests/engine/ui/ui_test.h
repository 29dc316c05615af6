// A bare engine whose screen has the design's size, and a finger to touch it with.
#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "support/engine_test.h"

namespace hm {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Rect.
// Failures then show the corners.
inline void PrintTo(const Rect& rect, std::ostream* out) {
  *out << fmt::format("({}, {}) to ({}, {})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

MATCHER_P4(Spans, left, bottom, right, top, "") {
  // The edges are compared in the order left, bottom, right, top, and their errors together must
  // stay under 0.05.
  const Vec4 error = Vec4(arg.min, arg.max) - Vec4(left, bottom, right, top);
  return std::abs(error.x) + std::abs(error.y) + std::abs(error.z) + std::abs(error.w) < 0.05f;
}

class UiTest : public EngineTest {
 protected:
  UiTest() { m_screen.size = {1920, 1080}; }

  // Puts the children under an object named Canvas and lays them out. A test that shows several
  // screens destroys Canvas in between, as Named looks objects up by name. Braces in children are
  // left alone, since they are an argument and not the format.
  void Show(const std::string& children, int order = 0) {
    ASSERT_TRUE(
        Make(fmt::format(R"(<Object name="Canvas"><Canvas order="{}"/>{}</Object>)", order, children)));
    Frames();
  }

  Object& Named(std::string_view name) { return *Ref(scene().Find(name)); }
  template <class T>
  T& Get(std::string_view name) {
    return *Ref(Named(name).GetComponent<T>());
  }
  Rect Area(std::string_view name) { return Get<RectTransform>(name).ScreenRect(); }

  void MoveTo(Vec2 point) {
    m_input.MovePointer(point);
    Frames();
  }
  void Down(Vec2 point) {
    // The button is set before the move so that the frame run by MoveTo sees the press at the new
    // point.
    m_input.SetPointerButton(PointerButton::Primary, true);
    MoveTo(point);
  }
  void Up() {
    m_input.SetPointerButton(PointerButton::Primary, false);
    Frames();
  }
  void Tap(Vec2 point) {
    Down(point);
    Up();
  }
  void Tap(std::string_view name) { Tap(Area(name).Center()); }

  std::vector<std::string> Reachable() {
    std::vector<std::string> names;
    for (const auto& control : engine().ui().ReachableControls()) names.push_back(control.name);
    return names;
  }
};

}  // namespace hm
