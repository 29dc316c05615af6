/*
 * Makes an object, a sprite or a colour follow a toggle, by three different routes. The dropdown
 * listens for the toggle's change, the sprite is set afresh in LateUpdate, and the colour is set
 * right after a click.
 */
#include "story/ui/widgets/toggle_widgets.h"

#include "engine/scene/fields.h"

namespace hm {
namespace {

Toggle& ToggleBeside(const Component& script) { return *Ref(script.Owner().GetComponent<Toggle>()); }

}  // namespace

HM_COMPONENT(ToggleDropdown);
HM_COMPONENT(ToggleSpriteSwap);
HM_COMPONENT(RadButton);

void ToggleDropdown::Describe(Fields& fields) {
  fields.Required("dropdown", m_dropdown);
  fields.Handler("SetState", this, &ToggleDropdown::SetState);
}

void ToggleDropdown::Awake() {
  ToggleBeside(*this).onChange.Connect(this, [this](bool on) { OnToggleChangeState(on); });
}

// Goes through the toggle and not straight to the dropdown, which follows by way of onChange.
void ToggleDropdown::SetState(bool value) { ToggleBeside(*this).SetOn(value); }

void ToggleSpriteSwap::Describe(Fields& fields) {
  fields.Required("target", m_target);
  fields.Required("onSprite", m_onSprite);
  fields.Required("offSprite", m_offSprite);
}

void ToggleSpriteSwap::LateUpdate() {
  m_target->SetSprite(ToggleBeside(*this).IsOn() ? m_onSprite : m_offSprite);
}

void RadButton::Describe(Fields& fields) {
  Toggle::Describe(fields);
  fields("normalColor", m_normalColor);
  fields("pressedColor", m_pressedColor);
}

void RadButton::OnPointerClick() {
  // The base class takes the click first, since IsOn is read below for the colour.
  Toggle::OnPointerClick();
  Ref(Owner().GetComponent<Image>())->SetColor(IsOn() ? m_pressedColor : m_normalColor);
}

}  // namespace hm
