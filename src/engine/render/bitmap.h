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
  // What a decoder may hold of a picture from outside at once where it cannot reduce the rows as they come:
  // an interlaced PNG, a lossless or translucent WebP, a progressive JPEG.
  static constexpr int64_t kMostWholePixels = 4096 * 2048;

  // How a picture fills a box, keeping its shape: all of it inside, or all the box covered.
  enum class Fit { Inside, Cover };

  Bitmap() = default;
  explicit Bitmap(IVec2 size, Pixel fill = {});

  // Both read PNG, WebP and JPEG, and give nothing for a damaged file. MeasureFile reads the header alone.
  static std::optional<Bitmap> Decode(std::string_view file);
  static std::optional<IVec2> MeasureFile(std::string_view file);
  // The most memory that decoding the file holds at once: a lossless WebP picture is held twice.
  static size_t DecodingBytes(std::string_view file);

  // For pictures from outside the game, which may have every pixel that MeasureFile allows and are shown much
  // smaller: reads the file at `size`, at most its own, reducing its rows by means as they are decoded, so
  // that the whole picture is never held. Nothing for a file that cannot be read, with the reason in plain
  // words in `problem`.
  static std::optional<Bitmap> DecodeReduced(std::string_view file, IVec2 size, std::string& problem);
  // The same at the size that fills `box` by `fit`, or at its own where that is smaller.
  static std::optional<Bitmap> DecodeToFit(std::string_view file, Vec2 box, Fit fit, std::string& problem);
  // Why DecodeReduced would refuse the file, told by its header alone; empty where only decoding can tell.
  static std::string Refusal(std::string_view file);
  // The most memory that DecodeReduced holds at once, its result included.
  static size_t ReducingBytes(std::string_view file, IVec2 size);

  // The scale at which a picture of `size` fills `box` by `fit`.
  static float FitScale(IVec2 size, Vec2 box, Fit fit);
  // The size of a picture at `scale`, but at most its own and at least a pixel.
  static IVec2 SizeAt(IVec2 size, float scale);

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
