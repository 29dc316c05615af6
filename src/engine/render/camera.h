// Shows the renderers of some object layers over the whole screen, looking along its object's forward
// direction. The view is measured on a 16:9 screen and always fills the real one: 4:3 crops the sides, 21:9
// top and bottom.
#pragma once

#include <compare>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_layer.h"
#include "engine/scene/component.h"

namespace hm {

class Renderer;

class Camera final : public Component, public DrawLayer {
 public:
  // The enabled camera that is drawn first, or null.
  static Camera* Main(Engine& engine);

  void Describe(Fields& fields) override;

  // Half the height of an orthographic view, in units.
  float OrthographicSize() const { return m_size; }
  void SetOrthographicSize(float size) { m_size = size; }

  // Its place among cameras and canvases.
  void SetDepth(int32_t depth) { m_depth = depth; }
  int DrawOrder() const override { return m_depth; }
  void Draw(DrawList& list) override;

  Vec2 WorldToScreen(Vec3 point) const;
  // The point under a pixel, `distance` in front of the camera.
  Vec3 ScreenToWorld(Vec2 pixel, float distance) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class Projection { Orthographic, Perspective };

  struct Sorted {
    int32_t layer, order;
    float nearness;
    uint64_t serial;
    Renderer* renderer;

    auto operator<=>(const Sorted&) const = default;
  };

  bool Shows(const Object& object) const;
  float PixelsPerUnit() const;
  Vec2 AxisOnScreen() const;
  Mat4 WorldToScreenMatrix() const;
  void SortRenderers();
  void AddLighting(DrawList& list, const Mat4& worldToScreen) const;
  void AddEffects(DrawList& list) const;

  Projection m_projection = Projection::Orthographic;
  float m_size = 1.8f;
  float m_fieldOfView = 60;
  float m_topCrop = 0.5f;  // The top's share of what a wide screen crops.
  int32_t m_depth = -100;
  Color m_background = kBlack.WithAlpha(0);
  Color m_ambient{0.1f, 0.1f, 0.1f};
  std::vector<int32_t> m_layers{0};
  std::vector<Sorted> m_sorted;
};

}  // namespace hm
