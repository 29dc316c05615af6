/*
 * Draws a laid-out text into a draw list. Lines are placed in the box by the alignment; each
 * glyph's pen is snapped to the screen's pixels, the atlas supplies its picture, and a quad goes
 * to the list in the text's own units. Pixel measures serve only to choose the picture, to snap
 * and to skip lines outside the clip.
 */
#include "engine/text/text_painter.h"

#include <cmath>

#include "engine/render/draw_list.h"

namespace hm {
namespace {

// In ems. With the baseline this far below the middle of its line, capitals and Chinese look centred.
constexpr float kBaselineDrop = 0.32f;

// How a text's units lie on the screen's pixels.
class PixelGrid {
 public:
  struct Pen {
    Vec2 position;
    int phase;
  };

  // `m_upright` holds only for a text that is evenly scaled and neither turned, mirrored nor in
  // perspective, as only then do its axes run along the pixels.
  explicit PixelGrid(const Mat4& transform)
      : m_origin(transform[3]),
        m_scale(std::hypot(transform[1].x, transform[1].y) / std::abs(transform[3].w)),
        m_upright(transform[3].w == 1 && transform[0].y == 0 && transform[1].x == 0 && transform[1].y > 0 &&
                  std::abs(transform[0].x - m_scale) < 1e-5f) {}

  float PixelsPerUnit() const { return m_scale; }

  // Moves a pen onto a whole pixel; the phase is what is left over along the line.
  Pen Snap(Vec2 position) const {
    if (!m_upright) return {position, 0};
    const Vec2 screen = m_origin + position * m_scale;
    // Screen x 10.4 makes 31 steps, so the pen goes to pixel 10 with phase 1. Rounding down keeps
    // the phase from turning negative left of the screen's edge.
    const float steps = std::round(screen.x * GlyphAtlas::kPhases);
    const Vec2 pixel(std::floor(steps / GlyphAtlas::kPhases), std::round(screen.y));
    return {(pixel - m_origin) / m_scale, static_cast<int>(steps - pixel.x * GlyphAtlas::kPhases)};
  }

  // Generous enough for accents and descenders.
  bool MayShow(float baseline, float size, const Rect& clip) const {
    const float y = m_origin.y + baseline * m_scale;
    const float reach = 1.5f * size * m_scale;
    return !m_upright || (y + reach > clip.min.y && y - reach < clip.max.y);
  }

 private:
  Vec2 m_origin;
  float m_scale;
  bool m_upright;
};

void AddShaded(DrawList& list, const GlyphAtlas::Entry& glyph, const Rect& quad,
               const TextPlacement& placement, float baseline, float size) {
  constexpr float kCapitalHeight = 0.7f;
  constexpr uint16_t kIndices[] = {0, 1, 2, 0, 2, 3};
  const auto tint = [&](float y) {
    // Runs from the foot tint at the baseline to white: with size 20, half way is reached 7 above
    // it.
    return Lerp(*placement.footTint, kWhite, (y - baseline) / (kCapitalHeight * size));
  };
  // Page rows run down while y runs up, so the lower corners take the larger v.
  const MeshVertex corners[] = {{quad.min, {glyph.uv.min.x, glyph.uv.max.y}, tint(quad.min.y)},
                                {{quad.max.x, quad.min.y}, glyph.uv.max, tint(quad.min.y)},
                                {quad.max, {glyph.uv.max.x, glyph.uv.min.y}, tint(quad.max.y)},
                                {{quad.min.x, quad.max.y}, glyph.uv.min, tint(quad.max.y)}};
  list.AddTriangles(glyph.page, corners, kIndices, placement.color);
}

}  // namespace

void TextPainter::Draw(DrawList& list, const TextLayout& layout, const TextPlacement& placement) {
  const PixelGrid grid(list.GetTransform());
  const float size = layout.Style().size;
  const float pixelsPerEm = std::min(size * grid.PixelsPerUnit(), float{GlyphAtlas::kLargestSize});
  // Written as a negation so that a NaN size returns as well.
  if (!(pixelsPerEm >= 1) || placement.color.a <= 0) return;
  // Above the largest size the picture is stretched: size 400 at one pixel per unit draws a 320
  // pixel picture at 1.25.
  const float unitsPerPixel = size / pixelsPerEm;

  const Rect& box = placement.box;
  // An alignment of 1 is the top and 0 the bottom.
  const float top = box.max.y - (box.Size().y - layout.PreferredHeight()) * (1 - placement.alignment.y);
  for (size_t line = 0; line < layout.Lines().size(); ++line) {
    const Vec2 start(box.min.x + (box.Size().x - layout.Lines()[line].width) * placement.alignment.x,
                     top - (line + 0.5f) * layout.LineHeight() - kBaselineDrop * size);
    if (!grid.MayShow(start.y, size, list.Clip())) continue;
    for (const TextLayout::Glyph& glyph : layout.GlyphsOf(line)) {
      // Characters are numbered in drawing order, so the first hidden one ends the whole text.
      if (glyph.character >= placement.visibleCharacters) return;
      const auto [pen, phase] = grid.Snap(start + glyph.position);
      const GlyphAtlas::Entry entry = m_atlas.Find(glyph.id, pixelsPerEm, phase);
      if (!entry.page) continue;
      const Rect quad{pen + entry.pixels.min * unitsPerPixel, pen + entry.pixels.max * unitsPerPixel};
      if (placement.footTint) {
        AddShaded(list, entry, quad, placement, start.y, size);
      } else {
        list.AddQuad(entry.page, quad, placement.color, entry.uv);
      }
    }
  }
}

}  // namespace hm
