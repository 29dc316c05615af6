/*
 * Passes clicks on to a button's listeners and fades graphics to the colour of their control's
 * state. Each frame a Look asks Wanted for a colour, moves its own colour and weight towards it,
 * and hands both to the graphic as an override.
 */
#include "engine/ui/control.h"

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/fields.h"

namespace hm {
namespace {

constexpr float kFadeSeconds = 0.1f;

Color Approach(Color from, Color to, float step) {
  const Vec4 next = MoveTowards(Vec4(from.r, from.g, from.b, from.a), Vec4(to.r, to.g, to.b, to.a), step);
  return {next.x, next.y, next.z, next.w};
}

}  // namespace

HM_COMPONENT(Button);
HM_COMPONENT(Look);

void Control::Describe(Fields& fields) {
  fields("interactable", m_interactable);
  fields.Handler("SetInteractable", this, &Control::SetInteractable);
}

void Button::Describe(Fields& fields) {
  Control::Describe(fields);
  fields("onClick", onClick);
}

void Button::OnPointerClick() {
  if (Interactable()) onClick();
}

void Look::Describe(Fields& fields) {
  fields("disabled", m_disabled);
  fields("pressed", m_pressed);
  fields("on", m_on);
  fields("hover", m_hover);
}

void Look::Start() {
  m_control = Owner().GetComponentInParent<Control>();
  m_graphic = Owner().GetComponent<Graphic>();
  if (!m_control || !m_graphic)
    LogError("{}: a Look needs a graphic beside it and a control above", Owner().Path());
}

// Being on counts even while disabled, if there is no disabled colour. A press without a colour of
// its own falls through to hover.
std::optional<Color> Look::Wanted() const {
  const Control& control = *m_control;
  const bool usable = control.Interactable();
  if (m_disabled && !usable) return m_disabled;
  if (m_pressed && usable && control.Pressed()) return m_pressed;
  if (m_on && control.IsOn()) return m_on;
  return usable && (control.Hovered() || control.Pressed()) ? m_hover : std::nullopt;
}

void Look::LateUpdate() {
  if (!m_control || !m_graphic) return;
  // What has just appeared shows its state at once.
  const float step = std::exchange(m_settled, true) ? engine().clock().UnscaledDeltaTime() / kFadeSeconds : 2;
  const std::optional<Color> wanted = Wanted();
  // At weight 0 the old colour is not seen, so the new one is taken whole and only the weight
  // fades in. With none wanted the colour stays, to fade out from.
  if (wanted) m_color = m_weight > 0 ? Approach(m_color, *wanted, step) : *wanted;
  m_weight = Clamp01(m_weight + (wanted ? step : -step));
  m_graphic->SetOverride(m_color, m_weight);
}

}  // namespace hm
