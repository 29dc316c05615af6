#include "engine/render/bitmap.h"

#include <gtest/gtest.h>

#include "support/pixels.h"

namespace hm {
namespace {

TEST(Bitmap, SurvivesPngUnchanged) {
  Bitmap bitmap({3, 2}, {10, 20, 30, 255});
  bitmap.At(2, 0) = {200, 100, 50, 128};

  const auto read = Bitmap::Decode(bitmap.EncodePng());

  ASSERT_TRUE(read);
  EXPECT_EQ(read->Size(), bitmap.Size());
  EXPECT_TRUE(std::ranges::equal(read->Pixels(), bitmap.Pixels()));
}

TEST(Bitmap, RefusesDamagedFiles) {
  const std::string png = Bitmap({64, 64}, {1, 2, 3, 4}).EncodePng();
  for (const std::string& file :
       {std::string(), std::string("RIFF....WEBPVP8 "), png.substr(0, 12), png.substr(0, png.size() / 2),
        Bitmap({Bitmap::kMaxSide + 1, 1}).EncodePng()}) {
    EXPECT_FALSE(Bitmap::Decode(file)) << file.size() << " bytes";
  }
}

TEST(Bitmap, ScalingUpBlendsNeighboursAndScalingDownMissesNoPixel) {
  Bitmap pair({2, 1});
  pair.At(1, 0).r = 200;
  const Bitmap wide = pair.Scaled({4, 1});
  EXPECT_EQ((std::vector<int>{wide.At(0, 0).r, wide.At(1, 0).r, wide.At(2, 0).r, wide.At(3, 0).r}),
            (std::vector{0, 50, 150, 200}));

  Bitmap line({8, 8});
  for (int y = 0; y < 8; ++y) line.At(0, y).r = 240;
  EXPECT_EQ(line.Scaled({1, 1}).At(0, 0).r, 30);
}

// By two thirds, as a 1280x720 window takes a picture made for 1920x1080: an edge between white and clear
// stays within a pixel, no colour passes its alpha where the cubic overshoots, and a flat area keeps its
// value. By a sixteenth, one-pixel stripes are their mean.
TEST(Bitmap, ReducingKeepsEdgesCrispAndPremultipliedPixelsValid) {
  Bitmap edge({12, 3});
  for (int y = 0; y < 3; ++y) {
    for (int x = 6; x < 12; ++x) edge.At(x, y) = {255, 255, 255, 255};
  }
  const Bitmap reduced = edge.Reduced({8, 2});
  std::vector<int> alphas;
  for (int x = 0; x < 8; ++x) {
    const Pixel pixel = reduced.At(x, 1);
    alphas.push_back(pixel.a);
    EXPECT_LE(pixel.r, pixel.a) << x;
  }
  EXPECT_EQ(alphas, (std::vector{0, 0, 0, alphas[3], alphas[4], 255, 255, 255}));
  EXPECT_LT(alphas[3], 128);
  EXPECT_GT(alphas[4], 128);

  Bitmap stripes({64, 64});
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) stripes.At(x, y) = x % 2 ? Pixel{0, 0, 200, 255} : Pixel{200, 0, 0, 255};
  }
  const Pixel mean = stripes.Reduced({4, 4}).At(1, 1);
  EXPECT_NEAR(mean.r, 100, 2);
  EXPECT_NEAR(mean.b, 100, 2);
}

// Reduced as it is decoded, each pixel the mean of those under it by area and by alpha: at a ratio of 1.5, an
// edge stays between the same two pixels and a flat colour keeps its value; stripes are their mean, and the
// colour of clear pixels adds nothing. An interlaced file, decoded whole first, gives the same.
TEST(Bitmap, ReducingWhileDecodingTakesTheMeanOfEveryPixelByAreaAndAlpha) {
  using Expected = std::vector<Pixel>;  // every row of the result
  constexpr Pixel kWhite{255, 255, 255, 255}, kClear{0, 255, 0, 0}, kRed{200, 0, 0, 255},
      kBlue{0, 0, 200, 255};
  const struct {
    IVec2 from, to;
    std::function<Pixel(int, int)> colour;
    Expected row;
  } cases[] = {
      {{12, 3},
       {8, 2},
       [&](int x, int) { return x < 6 ? kWhite : kClear; },
       {kWhite, kWhite, kWhite, kWhite, {}, {}, {}, {}}},
      {{9, 6}, {6, 4}, [](int, int) { return Pixel{10, 20, 30, 255}; }, Expected(6, {10, 20, 30, 255})},
      {{64, 64}, {4, 4}, [&](int x, int) { return x % 2 ? kBlue : kRed; }, Expected(4, {100, 0, 100, 255})},
      {{4, 2}, {2, 1}, [&](int x, int) { return x % 2 ? kClear : kRed; }, Expected(2, {200, 0, 0, 128})},
  };
  for (const auto& [from, to, colour, row] : cases) {
    for (const bool interlaced : {false, true}) {
      std::string problem;
      const auto reduced = Bitmap::DecodeReduced(WritePng(from, colour, interlaced), to, problem);
      ASSERT_TRUE(reduced) << problem;
      ASSERT_EQ(reduced->Size(), to);
      for (int y = 0; y < to.y; ++y) {
        Expected pixels(&reduced->At(0, y), &reduced->At(0, y) + to.x);
        // Alpha 0 leaves the colour unsaid.
        for (Pixel& pixel : pixels) pixel = pixel.a ? pixel : Pixel{};
        EXPECT_EQ(pixels, row) << from.x << "x" << from.y << (interlaced ? " interlaced" : "") << ", row "
                               << y;
      }
    }
  }
}

// Row by row, a picture of every pixel that a file may have is read, in each format; one that its decoder
// would hold whole is refused beyond a limit, from its header, with the reason in plain words.
TEST(Bitmap, APictureFromOutsideIsReadRowByRowOrRefusedSayingWhy) {
  constexpr Pixel kGreen{40, 160, 90, 255};
  const std::string tooMany =
      "2049 pixels, too many to read at once, as a picture that is interlaced or progressive is";
  const struct {
    std::string file;
    std::string refusal;
  } cases[] = {
      {OneColourPng(IVec2(Bitmap::kMaxSide), kGreen), ""},
      {OneColourJpeg(IVec2(512), kGreen), ""},
      {OneColourWebp(IVec2(512), kGreen), ""},
      {OneColourPng({4096, 2049}, kGreen, true), "4096x" + tooMany},
      {OneColourJpeg({4096, 2049}, kGreen, true), "4096x" + tooMany},
      {OneColourPng({Bitmap::kMaxSide + 1, 1}, kGreen), "8193x1 pixels, more than 8192 on a side"},
      {"<html>", "damaged, or no PNG, WebP or JPEG picture"},
  };
  for (const auto& [file, refusal] : cases) {
    EXPECT_EQ(Bitmap::Refusal(file), refusal);
    std::string problem;
    const auto picture = Bitmap::DecodeToFit(file, {256, 176}, Bitmap::Fit::Cover, problem);
    EXPECT_EQ(problem, refusal);
    if (!refusal.empty()) continue;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size(), IVec2(256));
    EXPECT_THAT(picture->At(100, 100), LooksLike(kGreen));
  }
}

}  // namespace
}  // namespace hm
