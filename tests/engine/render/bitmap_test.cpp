#include "engine/render/bitmap.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace hm
