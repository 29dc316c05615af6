/*
 * Turns a pointer position into a value and a value into anchors. Dragging ends in SetValue, which
 * moves nothing itself; Arrange reads the value when the slider is laid out.
 */
#include "engine/ui/slider.h"

#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(Slider);

void Slider::Describe(Fields& fields) {
  Control::Describe(fields);
  fields.Required("track", m_track);
  fields("fill", m_fill);
  fields("handle", m_handle);
  fields("min", m_min);
  fields("max", m_max);
  // Arrange divides by the range, so it must not be zero.
  if (m_max <= m_min) fields.Fail("leaves the slider no range");
  fields("value", m_value);
  fields("onChange", onChange);
  fields.Handler("SetValue", this, &Slider::SetValue);
}

void Slider::SetValue(float value) {
  value = std::clamp(value, m_min, m_max);
  // Stored before the signal, so a handler that sets the same value again stops there.
  if (std::exchange(m_value, value) != value) onChange(value);
}

void Slider::Arrange(int axis) {
  if (axis != kX) return;
  // Clamped because a value read by Describe has not been through SetValue.
  const float fraction = Clamp01((m_value - m_min) / (m_max - m_min));
  if (m_fill) m_fill->SetAnchors({{0, 0}, {fraction, 1}});
  if (m_handle) m_handle->SetAnchors({{fraction, 0.5f}, {fraction, 0.5f}});
}

void Slider::OnDrag() {
  const Rect& track = m_track->LocalRect();
  if (!Interactable() || track.Size().x <= 0) return;
  SetValue(Lerp(m_min, m_max, (m_track->ToLocal(PointerPosition()).x - track.min.x) / track.Size().x));
}

}  // namespace hm
