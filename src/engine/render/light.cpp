/*
 * Turns a light component into the lamp values that drawing uses, and keeps it in the graphics'
 * list of lights while it is enabled.
 */
#include "engine/render/light.h"

#include "engine/engine.h"
#include "engine/render/graphics.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(Light);

void Light::Describe(Fields& fields) {
  fields("type", m_type, {"point", "spot"});
  fields("color", m_color);
  fields("intensity", m_intensity);
  fields("range", m_range);
  fields("spotAngle", m_spotAngle);
}

Lighting::Lamp Light::AsLamp() const {
  // With no direction every ray has a cosine of 0, which is well inside this cone.
  constexpr Vec4 kAllAround{0, 0, 0, -2};
  // The angle spans the whole cone, so its half gives the edge: 50 degrees becomes the cosine of
  // 25, about 0.91.
  const Vec4 spot{transform().Forward(), std::cos(glm::radians(m_spotAngle / 2))};
  return {.positionAndRange = {transform().Position(), m_range},
          .directionAndCone = m_type == Type::Spot ? spot : kAllAround,
          .color = Vec4(m_color.r, m_color.g, m_color.b, 0) * m_intensity};
}

void Light::OnEnable() { engine().graphics().Lights().push_back(this); }

void Light::OnDisable() { std::erase(engine().graphics().Lights(), this); }

}  // namespace hm
