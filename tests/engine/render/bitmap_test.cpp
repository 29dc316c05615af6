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

}  // namespace
}  // namespace hm
