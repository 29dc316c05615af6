/*
 * Draws with Graphics, DrawList and Texture into small offscreen pictures, and checks pixels,
 * batches, and when pictures are decoded, kept and pushed out. A Painter puts a test's own calls
 * into the frame; Capture then renders and hands back a bitmap, BuildList shows the vertices and
 * batches, and DrawFrame may skip a frame or hold it back. The fixture's tests work without a
 * surface, while those of DrawFrame open an offscreen one. Pictures of 2048 by 2048 recur because
 * a few of them overfill the memory for textures, and one fills the room for decoding.
 */
#include "engine/render/graphics.h"

#include <filesystem>
#include <future>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/io/package.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/surface.h"
#include "support/engine_test.h"
#include "support/pixels.h"

namespace hm {
namespace {

constexpr IVec2 kScreen{64, 64};
// A Rect is given by two opposite corners, with y running up from the bottom of the screen, while
// the rows of a captured Bitmap run down from the top.
constexpr Rect kAll{{0, 0}, {64, 64}};
constexpr Rect kLeft{{0, 0}, {32, 64}};
constexpr Color kRed{1, 0, 0}, kBlue{0, 0, 1};

// Runs its function afresh for every list that is built. A test can thus change the picture by
// changing a captured variable, and whatever is captured by reference has to outlive the last
// drawing.
struct Painter final : DrawLayer {
  Painter(int drawOrder, std::function<void(DrawList&)> painting)
      : order(drawOrder), paint(std::move(painting)) {}
  int DrawOrder() const override { return order; }
  void Draw(DrawList& list) override { paint(list); }

  int order;
  std::function<void(DrawList&)> paint;
};

// Goes through an encoded file, so the texture starts undecoded and takes the path of a loaded
// picture, unlike one made by FromBitmap.
std::shared_ptr<Texture> AsFile(const Bitmap& bitmap) {
  return Texture::FromFile("test", bitmap.EncodePng());
}

class GraphicsTest : public testing::Test {
 protected:
  GraphicsTest() { m_graphics.AddLayer(m_painter); }

  // The painting stays in m_painter afterwards, so a later BuildList or Capture in the same test
  // repeats it.
  Bitmap Paint(std::function<void(DrawList&)> painting) {
    m_painter.paint = std::move(painting);
    return m_graphics.Capture();
  }

  Screen m_screen{.size = kScreen};
  Graphics m_graphics{m_screen, nullptr};
  Painter m_painter{0, nullptr};
};

TEST_F(GraphicsTest, MaterialsCombineWithWhatLiesUnder) {
  const auto grey = AsFile(Bitmap({2, 2}, {100, 100, 100, 255}));
  // All over a red of 128. The tint leaves (100, 0, 100) at half strength: 50 + 64 = 114 in red
  // and 50 in blue. Adding gives 128 + 100 = 228, multiplying 128 * 100 / 255 = 50, and blurring a
  // flat grey changes nothing.
  const struct {
    Material material;
    Pixel expected;
  } cases[] = {
      {{}, {100, 100, 100}},
      {{.tint = {1, 0, 1, 0.5f}}, {114, 0, 50}},
      {{.blend = Blend::Additive}, {228, 100, 100}},
      {{.blend = Blend::Multiply}, {50, 0, 0}},
      {{.light = 2}, {200, 200, 200}},
      {{.program = Program::Blur, .blurAmount = 0.1f}, {100, 100, 100}},
  };
  for (const auto& test : cases) {
    const Bitmap shot = Paint([&](DrawList& list) {
      list.AddFill({0.5f, 0, 0});
      list.AddQuad(grey.get(), kLeft, kWhite, kWholeTexture, test.material);
    });
    EXPECT_THAT(shot.At(10, 10), LooksLike(test.expected));
    // Beside the quad, the fill must be as it was.
    EXPECT_THAT(shot.At(50, 10), LooksLike({128, 0, 0}));
  }
}

TEST_F(GraphicsTest, TrimmingMarginsLeavesThePictureUprightAndInPlace) {
  Bitmap bitmap(kScreen);
  bitmap.At(10, 20) = {0, 255, 0, 255};
  const auto texture = AsFile(bitmap);

  const Bitmap shot = Paint([&](DrawList& list) { list.AddQuad(texture.get(), kAll); });

  EXPECT_THAT(shot.At(10, 20), LooksLike({0, 255, 0}));
  EXPECT_THAT(shot.At(11, 20), LooksLike({0, 0, 0}));
  const auto corners = m_graphics.BuildList().Vertices();
  // One pixel is visible, and the quad is cut down to it with a margin of one pixel on each side:
  // 1 + 2 = 3. Corners 0 and 2 are opposite ones.
  EXPECT_EQ(Vec2(corners[2].position - corners[0].position), Vec2(3, 3));
}

// A region shows its own pixels alone, is opaque or trimmed by its own, and measures its own size.
TEST_F(GraphicsTest, ARegionOfAnAtlasPageIsAPictureOfItsOwn) {
  Bitmap bitmap({16, 8}, {0, 0, 255, 255});
  // The green is 6 by 6, a pixel wider on each side than the 4 by 4 region inside it, so that
  // smoothing at the region's edge meets more green. The columns from 10 on are cleared for the
  // second region.
  for (int y = 1; y < 7; ++y) {
    for (int x = 1; x < 7; ++x) bitmap.At(x, y) = {0, 255, 0, 255};
    for (int x = 10; x < 16; ++x) bitmap.At(x, y) = {};
  }
  // Clears the top and bottom rows too, so that the second region is empty except for the red 2 by
  // 2 in its middle.
  for (const int x : {10, 11, 12, 13, 14, 15}) bitmap.At(x, 0) = bitmap.At(x, 7) = {};
  for (const IVec2 red : {IVec2(12, 3), IVec2(13, 3), IVec2(12, 4), IVec2(13, 4)})
    bitmap.At(red.x, red.y) = {255, 0, 0, 255};
  const auto page =
      Texture::FromFile("page", bitmap.EncodePng(), {{.origin = {2, 2}, .size = {4, 4}}, {{10, 0}, {6, 8}}});
  ASSERT_EQ(page->SizeOf(1), IVec2(6, 8));

  const Bitmap shot = Paint([&](DrawList& list) {
    list.AddQuad({page.get(), 0}, kLeft);
    list.AddQuad({page.get(), 1}, {{32, 0}, {64, 64}});
  });

  // The outermost pixels of the left half, where a region sampled too widely would let the blue
  // in.
  for (const IVec2 pixel : {IVec2(0, 0), IVec2(31, 0), IVec2(0, 63), IVec2(31, 63)}) {
    EXPECT_THAT(shot.At(pixel.x, pixel.y), LooksLike({0, 255, 0})) << pixel.x << "," << pixel.y;
  }
  EXPECT_THAT(shot.At(48, 32), LooksLike({255, 0, 0}));
  EXPECT_THAT(shot.At(60, 60), LooksLike({0, 0, 0}));
  const auto batches = m_graphics.BuildList().Batches();
  ASSERT_EQ(batches.size(), 2u);
  // Judged by region and not by page: the first is opaque and may replace what is under it, the
  // second has clear pixels and must be blended.
  EXPECT_EQ(batches[0].state.mix, DrawList::State::Mix::Replace);
  EXPECT_EQ(batches[1].state.mix, DrawList::State::Mix::Over);
  // Skips the four vertices of the first quad.
  const auto corners = m_graphics.BuildList().Vertices().subspan(4);
  const Vec2 trimmed = corners[2].position - corners[0].position;
  // Red 2 by 2 with its margin is 4 by 4 of the region's 6 by 8 pixels. Drawn at 32 by 64, that is
  // 4 * 32 / 6, or 21.3, wide and 4 * 64 / 8 = 32 high.
  EXPECT_NEAR(trimmed.x, 4 * 32 / 6.0f, 1e-3f);
  EXPECT_EQ(trimmed.y, 32);
}

TEST_F(GraphicsTest, LayersDrawInOrderWithinTheirClips) {
  Painter over(1, [](DrawList& list) {
    list.PushClip(kLeft);
    // Clips nest by intersection: the left half and the lower half leave the lower left quarter
    // for the blue.
    list.PushClip({{0, 0}, {64, 32}});
    list.AddFill(kBlue);
    list.PopClip();
    list.PopClip();
  });
  Painter under(-1, [](DrawList& list) { list.AddFill(kRed); });
  // Added in the reverse of their drawing order, so that the order must come from DrawOrder.
  m_graphics.AddLayer(over);
  m_graphics.AddLayer(under);

  const Bitmap shot = Paint([](DrawList&) {});

  // Row 50 from the top is in the lower half.
  EXPECT_THAT(shot.At(10, 50), LooksLike({0, 0, 255}));
  EXPECT_THAT(shot.At(10, 10), LooksLike({255, 0, 0}));
  EXPECT_THAT(shot.At(50, 50), LooksLike({255, 0, 0}));
}

TEST_F(GraphicsTest, WhatCannotBeSeenIsLeftOut) {
  const auto wall = AsFile(Bitmap({2, 2}, {9, 9, 9, 255}));
  m_painter.paint = [&](DrawList& list) {
    // The wall is opaque and covers the screen, so this quad and the effect after it are dropped.
    // Of the two quads after the wall, one is fully clear and the other begins at 70, to the right
    // of a screen 64 wide. One batch remains.
    list.AddQuad(nullptr, kLeft, kRed);
    list.AddEffect({.blur = 1});
    list.AddQuad(wall.get(), kAll);
    list.AddQuad(nullptr, kLeft, kRed.WithAlpha(0));
    list.AddQuad(nullptr, {{70, 0}, {90, 64}}, kRed);
  };

  const auto batches = m_graphics.BuildList().Batches();

  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].state.texture, wall.get());
  EXPECT_EQ(batches[0].state.mix, DrawList::State::Mix::Replace);
}

TEST_F(GraphicsTest, EffectsTouchOnlyWhatIsUnderThem) {
  m_screen.size = {320, 180};
  const auto shoot = [&](ScreenEffect effect) {
    return Paint([=](DrawList& list) {
      // Ends 20 pixels short of the right side, which gives an edge at x = 300 for the blur and
      // the colour fringe to act on.
      list.AddQuad(nullptr, {{0, 0}, {300, 180}});
      list.AddEffect(effect);
      // Drawn after the effect, at the bottom left, and so must keep its pure blue.
      list.AddQuad(nullptr, {{0, 0}, {4, 4}}, kBlue);
    });
  };

  const Bitmap dim = shoot({.vignette = 0.5f});
  EXPECT_GT(dim.At(160, 90).r, 240);
  EXPECT_LT(dim.At(2, 2).r, 60);
  EXPECT_THAT(dim.At(2, 178), LooksLike({0, 0, 255}));
  EXPECT_THAT(shoot({.vignette = 1}).At(160, 90), LooksLike({0, 0, 0}));

  const Bitmap soft = shoot({.blur = 1, .blurSpread = 1});
  // Just outside the edge some white has spread into the black, and just inside it some is
  // missing.
  EXPECT_GT(soft.At(302, 90).r, 20);
  EXPECT_LT(soft.At(297, 90).r, 235);

  const Pixel fringe = shoot({.chromaticAberration = 1}).At(300, 90);
  // The channels are shifted apart, so the edge itself is much redder than blue.
  EXPECT_GT(fringe.r, fringe.b + 100);
}

TEST_F(GraphicsTest, APictureDamagedPastItsHeaderIsReportedOnceAndShowsNothing) {
  const std::string png = Bitmap(kScreen, {255, 0, 0, 255}).EncodePng();
  // The header survives the cut, so the texture is made, and the damage comes to light when the
  // pixels are decoded.
  const auto texture = Texture::FromFile("door.png", png.substr(0, png.size() - 40));
  ASSERT_TRUE(texture);
  std::vector<std::string> lines;
  LogListener listener([&](Severity, std::string_view line) { lines.emplace_back(line); });

  Paint([&](DrawList& list) { list.AddQuad(texture.get(), kAll); });

  // A second drawing of the same damaged picture, which must not add a second line to the log.
  EXPECT_THAT(m_graphics.Capture().At(0, 0), LooksLike({0, 0, 0}));
  EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr("door.png")));
}

TEST(DrawList, OnlyAPictureThatWouldBeMissedHoldsTheFrameBack) {
  const auto figure = AsFile(Bitmap({2, 2}, {9, 9, 9, 255}));
  DrawList list;
  list.Begin(kScreen);

  // Nothing has decoded the picture yet. At a tenth of full strength it is awaited all the same,
  // but its absence would hardly be noticed.
  list.AddQuad(figure.get(), kLeft, kWhite.WithAlpha(0.1f));
  EXPECT_THAT(list.Awaited(), testing::ElementsAre(figure.get()));
  EXPECT_FALSE(list.HasVisibleGap());

  list.AddQuad(figure.get(), kLeft);
  EXPECT_TRUE(list.HasVisibleGap());

  // An opaque fill hides the place of the missing picture, so there is no gap left to see.
  list.AddFill(kBlack);
  EXPECT_FALSE(list.HasVisibleGap());
}

// Each picture of a page is sampled as it would be from a texture of its own.
TEST(DrawList, PicturesOfAPageShareABatchOnlyWhereTheyNeedTheSameSampling) {
  const auto page = Texture::FromFile("page", Bitmap({64, 32}, {9, 9, 9, 255}).EncodePng(),
                                      {{{0, 0}, {32, 32}}, {{32, 0}, {32, 32}}});
  page->Bytes();
  DrawList list;
  list.Begin(kScreen);
  // Each region is 32 by 32: whole shows it pixel for pixel, small at an eighth of its size.
  const Rect whole{{0, 0}, {32, 32}}, small{{40, 40}, {44, 44}};

  list.AddQuad({page.get(), 0}, whole);
  list.AddQuad({page.get(), 1}, whole);
  list.AddQuad({page.get(), 1}, small);  // the same picture again, as with any texture
  list.AddQuad({page.get(), 0}, small);

  const auto batches = list.Batches();
  ASSERT_EQ(batches.size(), 2u);
  // Three quads of six indices each. The fourth shows picture 0 small after it was shown whole in
  // this batch, and so starts one that is sampled as minified.
  EXPECT_EQ(batches[0].indexCount, 18u);
  EXPECT_FALSE(batches[0].state.minified);
  EXPECT_TRUE(batches[1].state.minified);
}

// Shown at their size, so that they are decoded whole.
constexpr Rect kLarge{{0, 0}, {2048, 2048}};

TEST_F(GraphicsTest, PicturesPushedOutOfMemoryComeBack) {
  std::vector<std::shared_ptr<Texture>> pictures;
  // Each takes 16 MiB when decoded at four bytes a pixel.
  for (uint8_t red : {50, 100, 150, 200}) pictures.push_back(AsFile(Bitmap({2048, 2048}, {red, 0, 0, 255})));
  const auto show = [&](size_t index) {
    return Paint([&](DrawList& list) { list.AddQuad(pictures[index].get(), kLarge); }).At(5, 5).r;
  };

  for (size_t i = 0; i < pictures.size(); ++i) show(i);

  // Showing the later ones has pushed out the first, the one unused for longest; drawing it again
  // has to decode it from its file.
  EXPECT_FALSE(pictures[0]->IsReady());
  EXPECT_EQ(show(0), 50);
}

// A picture from a package keeps no copy of its file: it is read again from the package when it comes back,
// from the file that the package opened even when a newer one has taken its place, as an installation does.
// Where that file can no longer be read, the picture is reported and shows nothing, as a damaged one does.
TEST_F(GraphicsTest, APicturePushedOutIsReadAgainFromTheFileItCameFrom) {
  const TempFolder folder;
  const std::string path = folder / "pack", opened = folder / "opened";
  ZipEntries files;
  for (int i = 0; i < 4; ++i) {
    files[fmt::format("{}.png", i)] = Bitmap({2048, 2048}, {uint8_t(50 * (i + 1)), 0, 0, 255}).EncodePng();
  }
  WriteZip(path, files);
  // A second name for the same file. Once path holds the new package, this is the way left to
  // reach the old one and cut it short.
  std::filesystem::create_hard_link(path, opened);
  std::vector<std::shared_ptr<Sprite>> pictures(4);
  // The package is a temporary, so each sprite has to keep for itself what it needs to read its
  // picture again.
  for (int i = 0; i < 4; ++i) pictures[i] = Package::Open(path)->Load<Sprite>(std::to_string(i));
  const auto show = [&](size_t index) {
    return Paint([&](DrawList& list) { list.AddQuad(pictures[index]->GetTexture().get(), kLarge); }).At(5, 5);
  };
  std::vector<std::string> lines;
  const LogListener listener([&](Severity, std::string_view line) { lines.emplace_back(line); });

  for (size_t i = 0; i < pictures.size(); ++i) show(i);
  // The new package has a blue picture under the same name, so a red of 50 proves that the old
  // file was read.
  WriteZip(path, {{"0.png", Bitmap({2048, 2048}, {0, 0, 200, 255}).EncodePng()}});
  ASSERT_FALSE(pictures[0]->GetTexture()->IsReady());
  EXPECT_EQ(show(0).r, 50);

  // Pushes picture 0 out once more, so that showing it needs the file, which is then cut to 100
  // bytes.
  for (size_t i = 1; i < pictures.size(); ++i) show(i);
  std::filesystem::resize_file(opened, 100);
  ASSERT_FALSE(pictures[0]->GetTexture()->IsReady());
  EXPECT_THAT(show(0), LooksLike({0, 0, 0}));
  EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr("pack/0.png")));
}

// A decoded picture keeps its share of the decoding room until it is taken, and one left untaken must not
// keep a picture that is wanted now from decoding.
TEST_F(GraphicsTest, APictureLeftDecodedKeepsNoWantedOneWaiting) {
  const auto left = AsFile(Bitmap({2048, 2048}, {9, 9, 9, 255}));
  left->StartDecoding();
  const auto wanted = AsFile(Bitmap({2048, 2048}, {200, 0, 0, 255}));
  wanted->StartDecoding();
  // Waited for on a thread of its own, so that a wait that would never end fails instead.
  auto waited = std::async(std::launch::async, [&] { return wanted->FinishDecoding(true); });
  const bool arrived = waited.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!arrived) left->FinishDecoding(true);  // which frees the room, and so ends the wait
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(waited.get());
  EXPECT_EQ(Paint([&](DrawList& list) { list.AddQuad(wanted.get(), kAll); }).At(5, 5).r, 200);
  EXPECT_TRUE(left->FinishDecoding(true));
}

// Red and blue a pixel wide. Drawn at the size of kSmall without mipmaps, a pixel of the screen would fall a
// quarter of the way between two stripes.
Bitmap Stripes(int side = 60) {
  Bitmap stripes({side, side});
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) stripes.At(x, y) = x % 2 ? Pixel{0, 0, 255, 255} : Pixel{255, 0, 0, 255};
  }
  return stripes;
}

// 60 pixels onto 8 is 7.5 stripes to a pixel of the screen. Lying at the bottom, it covers rows 56
// to 63 of a capture, which is why ExpectPurpleStripes looks at row 60.
constexpr Rect kSmall{{0, 0}, {8, 8}};

void ExpectPurpleStripes(const Bitmap& shot) {
  // Half red and half blue average to 128 of each; a single sample in each pixel would lean
  // towards one or the other.
  for (int x = 0; x < 8; ++x) EXPECT_THAT(shot.At(x, 60), LooksLike({128, 0, 128}, 8)) << x;
}

TEST_F(GraphicsTest, APictureShownSmallIsAveraged) {
  for (const auto& picture : {AsFile(Stripes()), Texture::FromBitmap(Stripes())}) {
    ExpectPurpleStripes(Paint([&](DrawList& list) { list.AddQuad(picture.get(), kSmall); }));
  }
}

// Its mipmaps would make it a third larger, in memory and in its upload.
TEST_F(GraphicsTest, ALargePictureGetsMipmapsOnlyWhereItIsShownSmall) {
  constexpr int kSide = 520;
  // Up to this many pixels a texture gets its levels however it is shown, and the test would prove
  // nothing.
  static_assert(kSide * kSide > Texture::kAlwaysWithLevels);
  const auto atItsSize = AsFile(Stripes(kSide)), small = AsFile(Stripes(kSide));
  m_painter.paint = [&](DrawList& list) {
    list.AddQuad(atItsSize.get(), {{0, 0}, {kSide, kSide}});
    list.AddQuad(small.get(), kSmall);
  };
  // Building the list is enough to settle which picture gets levels; they are looked at before
  // anything is drawn.
  m_graphics.BuildList();

  EXPECT_THAT(atItsSize->Levels(), testing::IsEmpty());
  EXPECT_THAT(small->Levels(), testing::Not(testing::IsEmpty()));
  ExpectPurpleStripes(m_graphics.Capture());
}

// The 64x64 window shows a pixel of the design at 64/1080 of a pixel, and no picture shown at most that large
// needs more pixels than that; one shown larger later is decoded again, whole, and is sharp once it arrives.
TEST_F(GraphicsTest, APictureShownNoLargerThanTheWindowShowsTheDesignHasNoMorePixelsThanThat) {
  // 540 * 64 / 1080 = 32, so a place of 32 by 32 is the size at which this window shows the
  // picture in the design.
  constexpr int kSide = 540;
  const auto small = AsFile(Stripes(kSide)), whole = AsFile(Stripes(kSide));
  Rect place{{0, 0}, {32, 32}};
  m_painter.paint = [&](DrawList& list) {
    list.AddQuad(small.get(), place);
    list.AddQuad(whole.get(), {{32, 0}, {32 + kSide, kSide}});
  };
  m_graphics.Capture();
  EXPECT_EQ(small->StoredSize(), IVec2(32));
  EXPECT_EQ(whole->StoredSize(), IVec2(kSide));

  place = {{0, 0}, {kSide, kSide}};
  // This drawing asks for the larger size, its decoding is waited for below, and the capture after
  // that shows it.
  m_graphics.Capture();
  ASSERT_TRUE(small->FinishDecoding(true));
  EXPECT_EQ(small->StoredSize(), IVec2(kSide));
  const Bitmap shot = m_graphics.Capture();
  // Neighbouring columns are pure red and pure blue; the version of 32 pixels would show them
  // blended.
  EXPECT_THAT((std::array{shot.At(0, 10), shot.At(1, 10)}),
              testing::ElementsAre(LooksLike({255, 0, 0}, 2), LooksLike({0, 0, 255}, 2)));
}

TEST(Graphics, DrawsAFrameOnlyWhenItDiffers) {
  const auto surface = Surface::OpenOffscreen();
  const Screen screen{.size = kScreen};
  Graphics graphics(screen, surface.get());
  const auto glyphs = Texture::Blank({1, 1}, Texture::Format::Coverage);
  Color color = kRed;
  Painter painter(0, [&](DrawList& list) { list.AddQuad(glyphs.get(), kAll, color); });
  graphics.AddLayer(painter);
  const auto framesDrawn = [&] {
    // Three tries for each change, of which one at most may draw.
    for (int i = 0; i < 3; ++i) graphics.DrawFrame();
    return graphics.FramesDrawn();
  };

  EXPECT_EQ(framesDrawn(), 1u);
  color = kBlue;
  EXPECT_EQ(framesDrawn(), 2u);
  // The drawing calls are the same as before; what differs is the content of the texture, which
  // must count as a change too.
  glyphs->Edit()[0] = 128;
  EXPECT_EQ(framesDrawn(), 3u);
  graphics.Invalidate();
  EXPECT_EQ(framesDrawn(), 4u);
  // Half coverage of blue over black.
  EXPECT_THAT(graphics.Capture().At(0, 0), LooksLike({0, 0, 128}));
}

TEST(Graphics, AnExpectedPictureStaysUploadedUntilItIsShown) {
  const auto surface = Surface::OpenOffscreen();
  const Screen screen{.size = kScreen};
  Graphics graphics(screen, surface.get());
  Texture* shown = nullptr;
  Rect place = kAll;
  Painter painter(0, [&](DrawList& list) { list.AddQuad(shown, place); });
  graphics.AddLayer(painter);
  const auto expected = AsFile(Stripes());
  std::vector<std::shared_ptr<Texture>> others;
  for (uint8_t red : {50, 100, 150, 200}) others.push_back(AsFile(Bitmap({2048, 2048}, {red, 0, 0, 255})));

  // Nothing shows this picture yet. It is announced, decoded, and then given a frame before the
  // large ones compete for memory.
  graphics.Expect(*expected);
  expected->FinishDecoding(true);
  graphics.DrawFrame();
  place = kLarge;
  for (const auto& other : others) {
    shown = other.get();
    graphics.Capture();
  }

  // The large pictures have pushed out one of their own kind and spared the expected one, though
  // it was never drawn.
  EXPECT_TRUE(expected->IsReady());
  EXPECT_FALSE(others[0]->IsReady());
  shown = expected.get();
  place = kSmall;
  ExpectPurpleStripes(graphics.Capture());
}

TEST(Graphics, AFrameHeldForAPictureIsDrawnOnceItArrivesWithinTheFrame) {
  const auto surface = Surface::OpenOffscreen();
  const Screen screen{.size = kScreen};
  Graphics graphics(screen, surface.get());
  const auto large = AsFile(Bitmap({1024, 1024}, {0, 0, 255, 255}));
  Painter painter(0, [&](DrawList& list) { list.AddQuad(large.get(), kAll); });
  graphics.AddLayer(painter);

  graphics.DrawFrame();
  // The picture is wanted and not yet decoded, so the frame is held back and does not count as
  // drawn.
  ASSERT_TRUE(graphics.IsStalled());
  ASSERT_EQ(graphics.FramesDrawn(), 0u);
  // The minute is a limit and not a wait: the picture's arrival should end it long before.
  graphics.DrawOnceArrived(std::chrono::steady_clock::now() + std::chrono::minutes(1));

  EXPECT_FALSE(graphics.IsStalled());
  EXPECT_EQ(graphics.FramesDrawn(), 1u);
}

// A picture decoded but not yet taken keeps its share of the decoding room; the frame must not wait out its
// time for room that only the taking of that picture would free.
TEST(Graphics, AFrameHeldForAPictureIsDrawnWhileAnotherHoldsTheDecodingRoom) {
  const auto surface = Surface::OpenOffscreen();
  const Screen screen{.size = kScreen};
  Graphics graphics(screen, surface.get());
  const auto left = AsFile(Bitmap({2048, 2048}, {9, 9, 9, 255}));
  // Decoded and never taken, so it occupies the decoding room while the frame below wants a
  // picture as large.
  left->StartDecoding();
  const auto large = AsFile(Bitmap({2048, 2048}, {0, 0, 255, 255}));
  Painter painter(0, [&](DrawList& list) { list.AddQuad(large.get(), kAll); });
  graphics.AddLayer(painter);

  graphics.DrawFrame();
  ASSERT_TRUE(graphics.IsStalled());
  graphics.DrawOnceArrived(std::chrono::steady_clock::now() + std::chrono::seconds(10));

  EXPECT_EQ(graphics.FramesDrawn(), 1u);
  // The frame went ahead without discarding this one, which can still be taken.
  EXPECT_TRUE(left->FinishDecoding(true));
}

// A screen that stands still draws nothing after its first frame, and settles all the same.
TEST(Graphics, AScreenThatStandsStillSettles) {
  const auto surface = Surface::OpenOffscreen();
  const Screen screen{.size = kScreen};
  Graphics graphics(screen, surface.get());
  Painter painter(0, [](DrawList& list) { list.AddFill(kRed); });
  graphics.AddLayer(painter);

  // Just as many frames as may pass without settling; the next one tips it. Frames that draw
  // nothing count as well.
  for (int i = 0; i < GlRenderer::kSettlingFrames; ++i) graphics.DrawFrame();
  EXPECT_EQ(graphics.Settlings(), 0);
  graphics.DrawFrame();

  EXPECT_EQ(graphics.Settlings(), 1);
  EXPECT_EQ(graphics.FramesDrawn(), 1u);
}

// What one renderer compiles keeps that renderer from settling, and no other.
TEST(Graphics, EachRendererSettlesByWhatItDidItself) {
  const Screen screen{.size = kScreen};
  const auto firstWindow = Surface::OpenOffscreen(), secondWindow = Surface::OpenOffscreen();
  Graphics first(screen, firstWindow.get()), second(screen, secondWindow.get());
  Painter painter(0, [](DrawList& list) { list.AddFill(kRed); });
  first.AddLayer(painter);
  second.AddLayer(painter);

  for (int i = 0; i < GlRenderer::kSettlingFrames; ++i) first.DrawFrame();
  // Makes the second renderer compile when the first is one frame short of settling. A count
  // shared by both would start again here.
  second.Capture();
  first.DrawFrame();
  EXPECT_EQ(first.Settlings(), 1);

  // The second counts from its own capture and needs the full number of frames, whatever the first
  // has done.
  for (int i = 0; i < GlRenderer::kSettlingFrames; ++i) second.DrawFrame();
  EXPECT_EQ(second.Settlings(), 0);
  second.DrawFrame();
  EXPECT_EQ(second.Settlings(), 1);
}

}  // namespace
}  // namespace hm
