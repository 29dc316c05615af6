// A lamp for renderers with the lit program. A spot shines along its object's forward direction.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace hm {

class Light : public Component {
 public:
  void Describe(Fields& fields) override;

  float Intensity() const { return m_intensity; }
  void SetIntensity(float intensity) { m_intensity = intensity; }

  Lighting::Lamp AsLamp() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class Type { Point, Spot };

  Type m_type = Type::Point;
  Color m_color = kWhite;
  float m_intensity = 1;
  float m_range = 10;
  float m_spotAngle = 50;
};

}  // namespace hm
