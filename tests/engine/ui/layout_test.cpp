/*
 * Checks where the layout puts rectangles, by showing XML on a canvas and comparing screen areas
 * worked out by hand. Anchors are tried on several screen shapes, then rows, grids and columns,
 * then text that shrinks to fit. The last test adds up the triangles that an image draws. Areas
 * read left, bottom, right, top, with y growing upwards.
 */
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test.h"

namespace hm {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, AnchorsFollowEveryShapeOfScreen) {
  Show(R"(<Object name="Corner"><Rect anchor="top-right" position="-40 -20" size="200 100"/></Object>
          <Object name="Inset"><Rect margin="10 20 30 40"/></Object>
          <Object name="Strip"><Rect anchor="fill-bottom" size="0 50" margin="100 0" position="0 5"/></Object>)");
  EXPECT_THAT(Area("Corner"), Spans(1680, 960, 1880, 1060));
  // The margins run left, top, right, bottom.
  EXPECT_THAT(Area("Inset"), Spans(10, 40, 1890, 1060));
  EXPECT_THAT(Area("Strip"), Spans(100, 5, 1820, 55));

  m_screen.size = {960, 720};
  Frames();
  // The canvas scales by the smaller ratio, here 960 / 1920 = 0.5 and not 720 / 1080, so the
  // offsets and sizes are halved.
  EXPECT_THAT(Area("Corner"), Spans(840, 660, 940, 710));
  m_screen.size = {2560, 1080};
  Frames();
  // The height still allows a scale of 1, so the extra width goes to the strip and its margins
  // stay 100.
  EXPECT_THAT(Area("Strip"), Spans(100, 5, 2460, 55));
}

TEST_F(LayoutTest, AMovedTransformKeepsItsNewDistanceFromTheAnchor) {
  Show(R"(<Object name="Box"><Rect anchor="right" size="100"/></Object>)");
  Named("Box").transform().SetLocalPosition({900, 10, 0});
  // The right edge of the canvas is 960 from its centre, so 900 is 60 short of the anchor. The
  // answer is right before any frame has run.
  EXPECT_EQ(Get<RectTransform>("Box").AnchoredPosition(), Vec2(-60, 10));
  // A layout at the old size comes first and must not put the box back.
  Frames();
  m_screen.size = {2560, 1080};
  Frames();
  EXPECT_THAT(Area("Box"), Spans(2400, 500, 2500, 600));
}

TEST_F(LayoutTest, ARowSharesSpareRoomAndSkipsWhatIsHiddenOrIgnored) {
  Show(R"(<Object><Rect anchor="bottom-left" size="500 100"/><Row padding="10" spacing="20" align="left"/>
            <Object name="Fixed"><Rect size="100 40"/></Object>
            <Object active="false"><Rect size="999"/></Object>
            <Object name="Free"><Rect/><LayoutElement ignore="true"/></Object>
            <Object name="One"><Rect/><LayoutElement flex="1"/></Object>
            <Object name="Three"><Rect/><LayoutElement flex="3"/></Object>
          </Object>)");
  EXPECT_THAT(Area("Fixed"), Spans(10, 30, 110, 70));
  // Of 500, the padding takes 20, two gaps take 40 and Fixed takes 100. The 340 left are shared 1
  // to 3, as 85 and 255. The hidden child takes neither room nor a gap.
  EXPECT_THAT(Area("One"), Spans(130, 10, 215, 90));
  EXPECT_THAT(Area("Three"), Spans(235, 10, 490, 90));
  // An ignored child is laid out by its own Rect and fills the row, padding included.
  EXPECT_THAT(Area("Free"), Spans(0, 0, 500, 100));
}

TEST_F(LayoutTest, AGridWrapsAndGrowsItsHolder) {
  Show(
      R"(<Object name="Grid"><Rect anchor="top-left" size="330 0" fit="height"/><Grid cell="100 50" spacing="10"/>
            <Repeat as="i" count="4"><Object name="Cell${i}"><Rect/></Object></Repeat>
          </Object>)");
  // Three cells and two gaps need 320 of the 330, and a fourth would need 430, so Cell3 starts a
  // second row. Two rows and a gap make the grid 110 high.
  EXPECT_THAT(Area("Cell2"), Spans(220, 1030, 320, 1080));
  EXPECT_THAT(Area("Cell3"), Spans(0, 970, 100, 1020));
  EXPECT_THAT(Area("Grid"), Spans(0, 970, 330, 1080));
}

TEST_F(LayoutTest, AColumnFollowsItsWrappedTextInTheSameFrame) {
  Show(R"(<Object name="Column"><Rect anchor="top-left" size="300 0" fit="height"/><Column/>
            <Object name="Padded"><Rect/>
              <Object name="Text"><Rect margin="10"/><Text size="40" lineSpacing="1" text="One"/></Object>
            </Object>
            <Object name="Below"><Rect size="0 30"/></Object>
          </Object>)");
  // One line of 40 and two margins of 10 put Below 60 under the top, at 1020.
  EXPECT_THAT(Area("Below"), Spans(0, 990, 300, 1020));
  Get<Text>("Text").SetText("Wednesday Wednesday Wednesday");
  Frames();
  // Each word now has a line of its own, so the text takes 120 + 20 and pushes Below down by 80.
  EXPECT_THAT(Area("Below"), Spans(0, 910, 300, 940));
  EXPECT_THAT(Area("Column"), Spans(0, 910, 300, 1080));
}

TEST_F(LayoutTest, ATextShrinksNoFurtherThanItMustOrMay) {
  Show(R"(<Object name="Text"><Rect size="200 60"/><Text size="40" minSize="20" wrap="false"/></Object>)");
  Text& text = Get<Text>("Text");
  text.SetText("Vellmoor Mansion");
  // The lower bound matters as much as the upper: a text shrunk further than it must would also
  // fit.
  EXPECT_THAT(text.Layout().PreferredWidth(), testing::AllOf(testing::Gt(180), testing::Le(200)));
  text.SetText(std::string(80, 'm'));
  EXPECT_EQ(text.Layout().Style().size, 20);
  text.SetText("Hall");
  // Each text is fitted from the full size again, so an earlier long one leaves no trace.
  EXPECT_EQ(text.Layout().Style().size, 40);
}

TEST_F(LayoutTest, AnImageCoversTheAreaThatItsModeAndFillAskFor) {
  // The square picture covers 200 by 200 when contained. A radial fill follows the proportions of
  // the rectangle: 0.625 gives exactly five eighths of 80000, which true angles would not give at
  // 400 by 200.
  const std::pair<const char*, float> cases[] = {
      {"", 80000},
      {R"(mode="contain")", 40000},
      {R"(mode="cover")", 80000},
      {R"(border="4")", 80000},
      {R"(fill="up" amount="0.25")", 20000},
      {R"(fill="clockwise" amount="0.625")", 50000},
      {R"(fill="anticlockwise" amount="1")", 80000},
      {R"(fill="clockwise" amount="0")", 0},
  };
  for (const auto& [fields, expected] : cases) {
    Show(fmt::format(R"(<Object name="Image"><Rect size="400 200"/><Image {}/></Object>)", fields));
    Get<Image>("Image").SetTexture(Texture::Blank({16, 16}, Texture::Format::Picture));
    const DrawList& list = engine().graphics().BuildList();
    float area = 0;
    for (size_t i = 0; i < list.Indices().size(); i += 3) {
      const auto corner = [&](size_t n) { return Vec2(list.Vertices()[list.Indices()[i + n]].position); };
      const Vec2 a = corner(1) - corner(0), b = corner(2) - corner(0);
      // Half the cross product of two sides is the area of a triangle. Overlapping triangles count
      // twice, so they would show as too large a sum.
      area += std::abs(a.x * b.y - a.y * b.x) / 2;
    }
    EXPECT_NEAR(area, expected, 1) << fields;
    // The next case needs the name Canvas and the draw list to itself.
    Named("Canvas").Destroy();
  }
}

}  // namespace
}  // namespace hm
