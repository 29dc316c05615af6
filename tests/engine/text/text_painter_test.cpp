/*
 * Lays out one fixed marked-up string, draws it with a TextPainter into a DrawList and checks
 * where the corners of its glyphs fall, four vertices to a glyph.
 */
#include "engine/text/text_painter.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/draw_list.h"

namespace hm {
namespace {

std::vector<Vec2> Corners(const TextPlacement& placement, float scale = 1) {
  TextPainter painter;
  TextLayout layout;
  layout.Set(painter.GetFonts(), "We <b>should</b> leave", {.size = 40}, placement.box.Size().x);
  DrawList list;
  list.Begin({2000, 2000});
  list.SetTransform(glm::scale(Mat4(1), Vec3(scale, scale, 1)));
  painter.Draw(list, layout, placement);
  std::vector<Vec2> corners;
  for (const DrawList::Vertex& vertex : list.Vertices()) corners.emplace_back(vertex.position);
  return corners;
}

TEST(TextPainter, TypedCharactersStandWhereTheyWillInTheWholeText) {
  TextPlacement placement{.box = {{100, 100}, {350, 400}}, .alignment = {0.5f, 0.5f}};
  const std::vector<Vec2> whole = Corners(placement);
  placement.visibleCharacters = 11;
  const std::vector<Vec2> typed = Corners(placement);

  // Eleven characters make "We should l": the tags do not count, and the two spaces draw nothing,
  // which leaves 9 glyphs.
  ASSERT_EQ(typed.size(), 9 * 4);
  EXPECT_TRUE(std::equal(typed.begin(), typed.end(), whole.begin()));
  // y grows upwards, so a second line lies below the centre.
  EXPECT_LT(typed.back().y, placement.box.Center().y) << "the l of leave starts on the second line";
}

TEST(TextPainter, GlyphsLieOnWholePixelsAtAnyScale) {
  // Scaled by 2/3, the left edge 100.3 becomes 66.87, which is further from a whole pixel than the
  // 0.1 allowed below.
  const std::vector<Vec2> corners = Corners({.box = {{100.3f, 100}, {900, 400.6f}}}, 2 / 3.0f);
  ASSERT_FALSE(corners.empty());
  for (const Vec2 corner : corners) {
    EXPECT_NEAR(corner.x, std::round(corner.x), 0.1f);
    EXPECT_NEAR(corner.y, std::round(corner.y), 0.2f);
  }
}

}  // namespace
}  // namespace hm
