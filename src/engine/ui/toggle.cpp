/*
 * Switches toggles and keeps those of one group exclusive. A group holds no list or selection of
 * its own: it searches the objects below it at each call, and a toggle finds its group by looking
 * upwards.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/fields.h"

namespace hm {
namespace {

ToggleGroup* GroupOf(const Toggle& toggle) { return toggle.Owner().GetComponentInParent<ToggleGroup>(); }

}  // namespace

HM_COMPONENT(Toggle);
HM_COMPONENT(ToggleGroup);

void Toggle::Describe(Fields& fields) {
  Control::Describe(fields);
  fields("on", m_on);
  fields("onChange", onChange);
  fields("onSelect", onSelect);
  fields.Handler("SetOn", this, &Toggle::SetOn);
}

void Toggle::Set(bool on, bool notify) {
  if (on == m_on) return;
  // Only switching on looks for a group, so the calls to Set(false) go no deeper. This toggle is
  // in the list too, but m_on is still false and its call returns at once. With notify, the others
  // report being off before this one reports being on.
  if (const ToggleGroup* const group = on ? GroupOf(*this) : nullptr) {
    for (Toggle* other : group->Toggles()) other->Set(false, notify);
  }
  m_on = on;
  if (!notify) return;
  onChange(on);
  if (on) onSelect();
}

void Toggle::OnPointerClick() {
  // In a group a click always asks for on, which changes nothing if it is on already.
  if (Interactable()) SetOn(!m_on || GroupOf(*this));
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> toggles = Owner().GetComponentsInChildren<Toggle>();
  // Drops toggles that belong to a group nested further down.
  std::erase_if(toggles, [this](const Toggle* toggle) { return GroupOf(*toggle) != this; });
  return toggles;
}

Toggle* ToggleGroup::Selected() const {
  const std::vector<Toggle*> toggles = Toggles();
  const auto selected = std::ranges::find_if(toggles, &Toggle::IsOn);
  return selected == toggles.end() ? nullptr : *selected;
}

}  // namespace hm
