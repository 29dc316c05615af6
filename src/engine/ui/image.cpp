/*
 * Draws a sprite, or one frame of it, as a quad, a nine-part grid or a fan. Fitted first pairs a
 * rectangle with its part of the texture for the chosen mode; PaintIn then cuts that patch to the
 * fill amount and picks the shape. Patch keeps both in step: positions are fractions from the
 * bottom left, and UvAt turns them into texture coordinates, which run downwards.
 */
#include "engine/ui/image.h"

#include <cmath>
#include <numbers>

#include <glm/common.hpp>

#include "engine/render/draw_list.h"
#include "engine/scene/fields.h"

namespace hm {
namespace {

// The nine cells of a grid of four by four vertices.
constexpr auto kSliceIndices = [] {
  std::array<uint16_t, 54> indices{};
  auto next = indices.begin();
  // The lower left vertex of each cell; 3, 7 and 11 end their rows and start none. Cell 0 becomes
  // the triangles 0, 1, 5 and 0, 5, 4.
  for (const int corner : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
    for (const int step : {0, 1, 5, 0, 5, 4}) *next++ = corner + step;
  }
  return indices;
}();

constexpr uint16_t kFanIndices[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6};

// An amount of 0.25 keeps x from 0 to 0.25 for Right and from 0.75 to 1 for Left. Other fills keep
// the whole.
Rect FilledPart(Image::Fill fill, float amount) {
  Rect part{{0, 0}, {1, 1}};
  if (fill == Image::Fill::Right) part.max.x = amount;
  if (fill == Image::Fill::Left) part.min.x = 1 - amount;
  if (fill == Image::Fill::Up) part.max.y = amount;
  if (fill == Image::Fill::Down) part.min.y = 1 - amount;
  return part;
}

Rect Centred(Vec2 fraction) { return {0.5f - fraction * 0.5f, 0.5f + fraction * 0.5f}; }

}  // namespace

HM_COMPONENT(Image);

void Image::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields("sprite", m_sprite);
  fields("mode", m_mode, {"stretch", "contain", "cover"});
  fields("border", m_border);
  fields("fill", m_fill, {"none", "right", "left", "up", "down", "clockwise", "anticlockwise"});
  fields("amount", m_fillAmount);
  fields("blend", m_material.blend, {"alpha", "additive", "multiply"});
  if (fields("frames", m_frames) && m_frames < 1) fields.Fail("must be at least 1");
  fields("frame", m_frame);
  fields.Handler("SetFillAmount", this, &Image::SetFillAmount);
}

void Image::SetTexture(std::shared_ptr<Texture> texture) {
  m_sprite = texture ? std::make_shared<Sprite>(std::move(texture)) : nullptr;
}

void Image::SetNativeSize() {
  if (m_sprite) rect().SetSize(PictureSize());
}

float Image::Measure(int axis) {
  if (!m_sprite || m_mode != Mode::Contain) return 0;
  const Vec2 size = PictureSize();
  // The height follows the width, which must be settled first: a 400x200 picture in a width of 300
  // asks for 150.
  return axis == kX ? size.x : size.y * std::min(1.0f, rect().Size().x / size.x);
}

Vec2 Image::Patch::UvAt(Vec2 fraction) const { return uv.min + uv.Size() * Vec2(fraction.x, 1 - fraction.y); }

Image::Patch Image::Patch::Part(const Rect& fractions) const {
  // The corners swap their y, because the top of the rectangle has the smaller v.
  return {{rect.min + rect.Size() * fractions.min, rect.min + rect.Size() * fractions.max},
          {UvAt({fractions.min.x, fractions.max.y}), UvAt({fractions.max.x, fractions.min.y})}};
}

Image::Patch Image::Fitted() const {
  const Vec2 frame(1.0f / m_frames, 0);
  // Frames lie side by side: frame 1 of 4 covers u from 0.25 to 0.5.
  Patch patch{rect().LocalRect(), {frame * float(m_frame), Vec2(frame.x * (m_frame + 1), 1)}};
  if (!m_sprite || m_mode == Mode::Stretch) return patch;

  // A 100x100 picture in a 200x100 rectangle has a stretch of (2, 1). Contain keeps (0.5, 1) of
  // the rectangle, its middle half; Cover keeps (1, 0.5) of the picture.
  const Vec2 stretch = patch.rect.Size() / PictureSize();
  if (m_mode == Mode::Contain) {
    patch.rect = patch.Part(Centred(std::min(stretch.x, stretch.y) / stretch)).rect;
  } else {
    patch.uv = patch.Part(Centred(stretch / std::max(stretch.x, stretch.y))).uv;
  }
  return patch;
}

void Image::PaintIn(DrawList& list, Color color) {
  if (rect().LocalRect().Empty() || (m_fill != Fill::None && m_fillAmount <= 0)) return;
  Patch patch = Fitted();
  // Relies on the two turning fills being the last of Fill.
  if (m_fill >= Fill::Clockwise) return PaintTurn(list, patch, color);

  const Patch filled = m_fill == Fill::None ? patch : patch.Part(FilledPart(m_fill, m_fillAmount));
  // Takes the cut rectangle but the uncut texture, so a bordered bar gets shorter and keeps both
  // of its ends.
  if (m_border && m_sprite) return PaintSliced(list, {filled.rect, patch.uv}, color);
  list.AddQuad(GetPart(), filled.rect, color, filled.uv, m_material);
}

void Image::PaintSliced(DrawList& list, const Patch& patch, Color color) const {
  // In a rectangle too small for them, the borders shrink together.
  const Vec2 room = patch.rect.Size() / glm::max(m_border->Sum(), Vec2(1e-3f));
  // Borders that add up to 40 in a width of 20 are halved, on both axes, to keep their shape.
  const float scale = std::min({1.0f, room.x, room.y});
  const Rect middle = Insets{m_border->min * scale, m_border->max * scale}.Inside(patch.rect);
  const Vec2 positions[] = {patch.rect.min, middle.min, middle.max, patch.rect.max};
  // The borders are not scaled here: a shrunken corner still shows all of its picture.
  const Vec2 uvs[] = {patch.UvAt({0, 0}), patch.UvAt(m_border->min / PictureSize()),
                      patch.UvAt(1.0f - m_border->max / PictureSize()), patch.UvAt({1, 1})};

  std::array<MeshVertex, 16> grid;
  for (size_t i = 0; i < grid.size(); ++i) {
    grid[i] = {{positions[i % 4].x, positions[i / 4].y}, {uvs[i % 4].x, uvs[i / 4].y}};
  }
  list.AddTriangles(GetPart(), grid, kSliceIndices, color, m_material);
}

// A fan from the centre through the top, every corner passed, and the point where the turn ends.
void Image::PaintTurn(DrawList& list, const Patch& patch, Color color) const {
  // At most the centre, the top, four corners and the end.
  std::array<MeshVertex, 7> fan;
  size_t count = 0;
  const auto add = [&](Vec2 fraction) {
    fan[count++] = {patch.rect.min + patch.rect.Size() * fraction, patch.UvAt(fraction)};
  };
  const auto addEdge = [&](float turn) {
    const float angle = turn * 2 * std::numbers::pi_v<float> * (m_fill == Fill::Clockwise ? 1 : -1);
    const Vec2 direction(std::sin(angle), std::cos(angle));
    // Dividing by the longer part pushes the point from the circle to the edge of the square: an
    // eighth of a turn gives (1, 1), a corner in a rectangle of any shape.
    add(0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
  };
  add(Vec2(0.5f));
  for (const float turn : {0.0f, 0.125f, 0.375f, 0.625f, 0.875f}) {
    if (turn < m_fillAmount) addEdge(turn);
  }
  addEdge(m_fillAmount);
  // An amount of 0.5 adds the centre, the top, two corners and the end: five points, three
  // triangles. PaintIn lets no amount of 0 through, so there are at least three points.
  list.AddTriangles(GetPart(), std::span(fan).first(count), std::span(kFanIndices).first(3 * (count - 2)),
                    color, m_material);
}

}  // namespace hm
