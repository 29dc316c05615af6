/*
 * Looks up an element's rectangle once, then lists the element there for as long as it is enabled.
 */
#include "engine/ui/element.h"

namespace hm {

RectTransform& UiElement::rect() const {
  if (!m_rect) m_rect = &Owner().GetOrAddComponent<RectTransform>();
  return *m_rect;
}

void UiElement::OnEnable() { rect().m_elements.push_back(this); }

void UiElement::OnDisable() { std::erase(rect().m_elements, this); }

}  // namespace hm
