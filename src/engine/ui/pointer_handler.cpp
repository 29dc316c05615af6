/*
 * Answers what handlers ask about their surroundings and clears the state that PointerRouter keeps
 * in them.
 */
#include "engine/ui/pointer_handler.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace hm {

HM_COMPONENT(Blocker);
HM_COMPONENT(PointerEvents);

bool PointerHandler::GroupsAllowInput() const {
  for (const Object* object = &Owner(); object; object = object->Parent()) {
    const auto* const group = object->GetComponent<CanvasGroup>();
    // One enabled group that forbids input is enough; no other group can allow it again.
    if (group && group->Enabled() && !group->Interactable()) return false;
  }
  return true;
}

Vec2 PointerHandler::PointerPosition() const { return engine().ui().Pointer().Position(); }

void PointerHandler::OnDisable() {
  // With the flags cleared, the router sends no exit, up or click for the interrupted hover or
  // press.
  m_hovered = m_pressed = false;
  UiElement::OnDisable();
}

void PointerEvents::Describe(Fields& fields) {
  fields("onEnter", onEnter);
  fields("onExit", onExit);
  fields("onDown", onDown);
  fields("onUp", onUp);
  fields("onClick", onClick);
}

}  // namespace hm
