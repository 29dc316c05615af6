// Pixels in memory, and the files made of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hm::pack {

// Rows from the top. A pixel is 0xAARRGGBB with its colour premultiplied, as Cairo draws it.
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;

  Image() = default;
  Image(int columns, int rows) : width(columns), height(rows), pixels(static_cast<size_t>(columns) * rows) {}

  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Half as wide and high, rounded up.
Image Halved(const Image& image);

// Both are lossless and hold straight alpha.
std::string EncodeWebp(const Image& image);
// Of pixels whose alpha is straight already.
std::string EncodeStraightWebp(const Image& image);
std::string EncodePng(const Image& image);

}  // namespace hm::pack
