/*
 * Each active frame turns the object by an axis value scaled with sensitivity, rate and frame
 * time. Mouse mode recomputes that axis from the pointer; otherwise the last SetAxis value goes on
 * turning it.
 */
#include "stage/effects/camera_pan.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(CameraPan);

void CameraPan::Describe(Fields& fields) {
  fields("sensitivity", m_Sensitisity);
  fields("inputMode", m_InputMode, {"mouse", "axis"});
  fields("rate", m_rate);
  fields("active", m_active);
  fields.Handler("SetAxis", this, &CameraPan::SetAxis);
}

void CameraPan::Update() {
  if (!m_active) return;
  if (m_InputMode == InputMode::Mouse) {
    // At least 1, to avoid dividing by zero. With a width of 1920, a pointer at 1440 gives 0.5.
    const auto half = static_cast<float>(std::max(engine().screen().size.x / 2, 1));
    m_axis = (engine().input().PointerPosition().x - half) / half;
  }
  transform().Rotate({0, m_axis * m_Sensitisity * m_rate * DeltaTime(), 0});
}

}  // namespace hm
