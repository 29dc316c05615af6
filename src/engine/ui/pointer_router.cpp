/*
 * Compares the pointer with the state kept from earlier frames and sends the differences to
 * handlers as events. Route first updates what is hovered, then continues or ends a press, then
 * begins a new one, and offers the wheel last. Press copies the hovered handlers to m_underPress,
 * and Drag and Release work on that copy however far the pointer moves. As handlers may vanish
 * during any event, they are checked again before each one.
 */
#include "engine/ui/pointer_router.h"

#include <glm/geometric.hpp>

#include "engine/core/input.h"
#include "engine/scene/guard.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_system.h"

namespace hm {
namespace {

// In the design's pixels: how far a finger may slip and still tap.
constexpr float kDragThreshold = 16;

// Events do not leave the canvas they began in.
Object* Above(const Object& object) { return object.GetComponent<Canvas>() ? nullptr : object.Parent(); }

void ForEachHandler(const Object& object, const auto& use) {
  for (const auto& component : object.Components()) {
    auto* const handler = dynamic_cast<PointerHandler*>(component.get());
    if (handler && handler->Live()) use(*handler);
  }
}

bool Alive(const Ref<PointerHandler>& handler) { return handler && handler->Live(); }

void Send(PointerHandler& handler, void (PointerHandler::*event)()) {
  Guard(handler, [&] { (handler.*event)(); });
}

template <class Value>
bool Offer(const Ref<PointerHandler>& handler, bool (PointerHandler::*event)(Value), Value value) {
  bool taken = false;
  if (Alive(handler)) Guard(*handler, [&] { taken = (*handler.*event)(value); });
  return taken;
}

}  // namespace

// Walks up from the hit and stops at the first object with a live handler that takes presses.
// Whether that handler works at present does not matter, so a disabled one still keeps the press
// from its ancestors.
Object* PointerRouter::PressTarget(Object* hit) {
  for (Object* object = hit; object; object = Above(*object)) {
    bool takes = false;
    ForEachHandler(*object, [&](const PointerHandler& handler) { takes |= handler.TakesPresses(); });
    if (takes) return object;
  }
  return nullptr;
}

void PointerRouter::Route(const Input& input, const UiSystem& ui) {
  // A tap within one frame is played over two, so that the game sees the press before the click.
  const bool lateRelease = m_down && !input.PointerHeld() && !input.PointerReleased();
  // In a late release the pointer may already be elsewhere, so the click is judged at the last
  // position of the press.
  if (!lateRelease) m_position = input.PointerPosition();
  Hover(ui.HitTest(m_position));

  if (m_down) {
    Drag();
    // A new press while one is still down means that the old one ended in between. It is finished
    // first, and Press then starts afresh.
    if (!input.PointerHeld() || input.PointerPressed()) {
      m_down = false;
      Release(true);
      if (const auto dragged = std::exchange(m_dragged, nullptr)) Send(*dragged, &PointerHandler::OnDragEnd);
    }
  }
  if (input.PointerPressed()) Press();

  if (input.Wheel() == 0) return;
  for (const auto& handler : m_hovered) {
    if (Offer(handler, &PointerHandler::OnWheel, input.Wheel())) break;
  }
}

void PointerRouter::Hover(Object* hit) {
  m_hit = hit;
  m_formerlyHovered.clear();
  m_formerlyHovered.swap(m_hovered);
  for (Object* object = hit; object; object = Above(*object)) {
    ForEachHandler(*object, [&](PointerHandler& handler) { m_hovered.emplace_back(handler); });
  }
  for (const auto& handler : m_formerlyHovered) {
    if (!handler || std::ranges::count(m_hovered, handler) > 0) continue;
    // The flag changes before the event goes out. A handler disabled meanwhile has already cleared
    // it and hears no exit.
    if (std::exchange(handler->m_hovered, false)) Send(*handler, &PointerHandler::OnPointerExit);
  }
  for (const auto& handler : m_hovered) {
    if (Alive(handler) && !std::exchange(handler->m_hovered, true))
      Send(*handler, &PointerHandler::OnPointerEnter);
  }
}

void PointerRouter::Press() {
  if (!m_hit) return;
  const Canvas* const canvas = m_hit->GetComponentInParent<Canvas>();
  m_down = true;
  m_pressPosition = m_position;
  // The threshold is in design pixels, so at a canvas scale of 2 the finger may travel 32 screen
  // pixels.
  m_dragThreshold = kDragThreshold * (canvas ? canvas->Scale() : 1);
  m_underPress = m_hovered;
  m_pressTarget = PressTarget(m_hit.Get());
  for (const auto& handler : m_underPress) {
    if (!Alive(handler) || m_pressTarget != &handler->Owner() || !handler->GroupsAllowInput()) continue;
    handler->m_pressed = true;
    Send(*handler, &PointerHandler::OnPointerDown);
  }
}

void PointerRouter::Drag() {
  const Vec2 travel = m_position - m_pressPosition;
  if (!m_dragged && glm::length(travel) > m_dragThreshold) {
    const auto taker = std::ranges::find_if(m_underPress, [&](const auto& handler) {
      return Alive(handler) && handler->GroupsAllowInput() &&
             Offer(handler, &PointerHandler::BeginDrag, travel);
    });
    // Nobody wanted the drag; they are asked again in the next frame with the new travel.
    if (taker == m_underPress.end()) return;
    m_dragged = *taker;
    // A drag taken by another object, such as an ancestor that scrolls, ends the press without a
    // click. If the press target's own object takes it, the press goes on and may still click.
    if (m_pressTarget != &m_dragged->Owner()) Release(false);
  }
  if (Alive(m_dragged)) Send(*m_dragged, &PointerHandler::OnDrag);
}

void PointerRouter::Release(bool mayClick) {
  // The pointer must still be over something that leads to the same target. Both sides can be
  // null, but then no handler has m_pressed set and nothing is sent.
  const bool click = mayClick && m_pressTarget == PressTarget(m_hit.Get());
  for (const auto& handler : m_underPress) {
    // Clearing the flag gives each press one OnPointerUp at most: after Release(false) in Drag,
    // the final Release(true) finds nothing left to do.
    if (!handler || !std::exchange(handler->m_pressed, false)) continue;
    Send(*handler, &PointerHandler::OnPointerUp);
    if (click && Alive(handler)) Send(*handler, &PointerHandler::OnPointerClick);
  }
}

}  // namespace hm
