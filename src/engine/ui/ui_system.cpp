/*
 * Lays out the registered canvases, finds what lies under a point, and reports what a player could
 * tap or read. Canvases are kept in the order they were added, and both HitTest and InDrawingOrder
 * settle equal orders in favour of the later one. ReachableControls relies on HitTest, so the
 * canvases need to be laid out before it is asked.
 */
#include "engine/ui/ui_system.h"

#include "engine/scene/guard.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"

namespace hm {
namespace {

// May be empty, when the element is clipped away.
Rect ShownPart(const UiElement& element, const Canvas::Context& context) {
  return element.rect().ScreenRect().Intersection(context.clip);
}

// Empty unless the element is a text that shows.
std::string_view ShownText(UiElement& element, const Canvas::Context& context) {
  auto* const text = dynamic_cast<Text*>(&element);
  if (!text || text->ShownColor().a <= 0 || ShownPart(element, context).Empty()) return {};
  return text->VisibleText();
}

// An object counts as within itself.
bool IsWithin(const Object* object, const Object* ancestor) {
  while (object && object != ancestor) object = object->Parent();
  return object != nullptr;
}

}  // namespace

void UiSystem::LayOut() {
  // By index: laying out may show a scroll bar, and with it anything.
  for (size_t i = 0; i < m_canvases.size(); ++i) Guard(*m_canvases[i], [&] { m_canvases[i]->LayOut(); });
  // Cleared last, because a canvas added during the loop has been laid out by it.
  m_canvasAdded = false;
}

void UiSystem::LayOutIfCanvasAdded() {
  if (m_canvasAdded) LayOut();
}

Object* UiSystem::HitTest(Vec2 screenPoint) const {
  Object* hit = nullptr;
  int32_t order = 0;
  for (const Canvas* canvas : m_canvases) {
    // Equal orders are still tried, so of canvases with orders 0, 5 and 5 the last wins if it is
    // hit.
    if (hit && canvas->Order() < order) continue;
    if (Object* const found = canvas->HitTest(screenPoint)) {
      hit = found;
      order = canvas->Order();
    }
  }
  return hit;
}

std::vector<UiSystem::ReachableControl> UiSystem::ReachableControls() const {
  std::vector<ReachableControl> controls;
  // The object of the control listed last, which may still lack a label. While it is set, controls
  // is not empty.
  const Object* latest = nullptr;
  for (const Canvas* canvas : InDrawingOrder()) {
    canvas->Visit([&](UiElement& element, const Canvas::Context& context) {
      Object* const object = &element.Owner();
      const auto* const handler = dynamic_cast<PointerHandler*>(&element);
      // An object with several handlers is listed once.
      if (handler && handler->Works() && object != latest) {
        const Rect shown = ShownPart(element, context);
        // A control whose middle is covered by something else is left out, as a tap there would go
        // elsewhere.
        if (shown.Empty() || PointerRouter::PressTarget(HitTest(shown.Center())) != object) return;
        controls.push_back({object->Name(), {}, shown});
        // Once a nested control is listed, later texts no longer become the label of the outer
        // one.
        latest = object;
      } else if (latest && controls.back().label.empty() && IsWithin(object, latest)) {
        controls.back().label = ShownText(element, context);
      }
    });
  }
  return controls;
}

std::vector<std::string> UiSystem::VisibleTexts() const {
  std::vector<std::string> texts;
  for (const Canvas* canvas : InDrawingOrder()) {
    canvas->Visit([&](UiElement& element, const Canvas::Context& context) {
      if (const std::string_view text = ShownText(element, context); !text.empty()) texts.emplace_back(text);
    });
  }
  return texts;
}

std::vector<Canvas*> UiSystem::InDrawingOrder() const {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : m_canvases) {
    // Inserting after equal orders keeps them as they were added.
    canvases.insert(std::ranges::upper_bound(canvases, canvas->Order(), {}, &Canvas::Order), canvas);
  }
  return canvases;
}

}  // namespace hm
