// A picture in a rectangle, or plain colour when it has none. It catches the pointer unless told otherwise.
#pragma once

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace hm {

class Image : public Graphic {
 public:
  // Contain and Cover keep the picture's shape: the first shows all of it, the second fills the rectangle.
  enum class Mode { Stretch, Contain, Cover };
  // The way a part of the picture grows with the fill amount. The two turns start at the top.
  enum class Fill { None, Right, Left, Up, Down, Clockwise, Anticlockwise };

  Image() : Graphic(kWhite, true) {}

  void Describe(Fields& fields) override;

  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
  // For pixels that are no asset: a video, a screenshot.
  void SetTexture(std::shared_ptr<Texture> texture);
  // Which of the pictures that stand side by side in the sprite. They draw in one batch.
  void SetFrame(int32_t frame) { m_frame = frame; }
  // Makes the rectangle as large as the picture.
  void SetNativeSize();

  float FillAmount() const { return m_fillAmount; }
  void SetFillAmount(float amount) { m_fillAmount = Clamp01(amount); }
  Material& GetMaterial() { return m_material; }

  float Measure(int axis) override;

 private:
  // The part `uv` of the texture, shown in `rect`.
  struct Patch {
    Rect rect, uv;

    // In fractions of it, from the bottom left.
    Patch Part(const Rect& fractions) const;
    Vec2 UvAt(Vec2 fraction) const;
  };

  void PaintIn(DrawList& list, Color color) override;
  void PaintSliced(DrawList& list, const Patch& patch, Color color) const;
  void PaintTurn(DrawList& list, const Patch& patch, Color color) const;
  Patch Fitted() const;
  Vec2 PictureSize() const { return m_sprite->PixelSize() / Vec2(m_frames, 1); }
  TexturePart GetPart() const { return m_sprite ? m_sprite->Part() : TexturePart(); }

  std::shared_ptr<Sprite> m_sprite;
  Material m_material;
  Mode m_mode = Mode::Stretch;
  // The edges of the picture that keep their size while its middle stretches.
  std::optional<Insets> m_border;
  Fill m_fill = Fill::None;
  float m_fillAmount = 1;
  int32_t m_frames = 1;
  int32_t m_frame = 0;
};

}  // namespace hm
