// Shows a sprite at its object, 100 pixels to the unit.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace hm {

// Holds a share of the sprite, which may be null, and a colour that is white until set.
class SpriteRenderer : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void Draw(DrawList& list) override;

  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  // Replaces only the alpha and keeps red, green and blue, whereas SetColor overwrites a
  // previously set alpha too.
  void SetAlpha(float alpha) { m_color.a = alpha; }

 private:
  std::shared_ptr<Sprite> m_sprite;
  Color m_color = kWhite;
};

}  // namespace hm
