// A picture in memory: its file formats and its scaling.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace hm {

// Red, green, blue and alpha, a byte each.
struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  bool operator==(const Pixel&) const = default;
};

// Rows run from the top down; colours are not premultiplied.
class Bitmap {
 public:
  static constexpr int kMaxSide = 8192;

  Bitmap() = default;
  explicit Bitmap(IVec2 size, Pixel fill = {});

  // Both read PNG, WebP and JPEG, and give nothing for a damaged file. MeasureFile reads the header alone.
  static std::optional<Bitmap> Decode(std::string_view file);
  static std::optional<IVec2> MeasureFile(std::string_view file);
  // The most memory that decoding the file holds at once: a lossless WebP picture is held twice.
  static size_t DecodingBytes(std::string_view file);

  // Empty for an empty bitmap.
  std::string EncodePng() const;

  // Bilinear. A large reduction goes by halves, so that every pixel counts.
  Bitmap Scaled(IVec2 size) const;
  // Smaller, by a cubic that keeps edges crisp, after halving by means where it is less than half; for
  // premultiplied pixels, so that a colour never exceeds its alpha.
  Bitmap Reduced(IVec2 size) const;

  IVec2 Size() const { return m_size; }
  bool Empty() const { return m_pixels.empty(); }
  Pixel& At(int x, int y) { return m_pixels[y * m_size.x + x]; }
  const Pixel& At(int x, int y) const { return m_pixels[y * m_size.x + x]; }
  std::span<Pixel> Pixels() { return m_pixels; }
  std::span<const Pixel> Pixels() const { return m_pixels; }

 private:
  IVec2 m_size{0};
  std::vector<Pixel> m_pixels;
};

}  // namespace hm
