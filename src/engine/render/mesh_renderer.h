// Shows a quad or a box of a given size about its object, in the material's tint and with a picture if it has
// one.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace hm {

class MeshRenderer : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void Draw(DrawList& list) override;

  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }

 private:
  enum class Shape { Quad, Box };

  void DrawFace(DrawList& list);

  Shape m_shape = Shape::Quad;
  Vec3 m_size{1};
  std::shared_ptr<Sprite> m_sprite;
  IVec2 m_tiles{1};
};

}  // namespace hm
