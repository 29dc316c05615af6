#include "engine/render/bitmap.h"

#include <array>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <png.h>
#include <webp/decode.h>

#include "engine/render/jpeg.h"

namespace hm {
namespace {

// libpng's simplified interface, which reports errors by result and needs no setjmp.
struct PngImage : png_image {
  PngImage() : png_image{.version = PNG_IMAGE_VERSION} {}
  ~PngImage() { png_image_free(this); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  bool Open(std::string_view file) {
    return png_image_begin_read_from_memory(this, file.data(), file.size());
  }
};

bool IsPng(std::string_view file) { return file.starts_with("\x89PNG"); }

const uint8_t* BytesOf(std::string_view file) { return reinterpret_cast<const uint8_t*>(file.data()); }

bool ReadPng(std::string_view file, Bitmap& bitmap) {
  PngImage png;
  if (!png.Open(file)) return false;
  png.format = PNG_FORMAT_RGBA;
  return png_image_finish_read(&png, nullptr, bitmap.Pixels().data(), 0, nullptr);
}

bool ReadWebp(std::string_view file, Bitmap& bitmap) {
  return WebPDecodeRGBAInto(BytesOf(file), file.size(), reinterpret_cast<uint8_t*>(bitmap.Pixels().data()),
                            bitmap.Pixels().size_bytes(), bitmap.Size().x * sizeof(Pixel));
}

// The two source pixels either side of a target pixel's centre, and how far it lies towards the second.
struct Neighbours {
  int first, second;
  float weight;
};

Neighbours NeighboursOf(int target, int targetSize, int sourceSize) {
  const float centre = std::max(0.0f, (target + 0.5f) * sourceSize / targetSize - 0.5f);
  const int first = static_cast<int>(centre);
  return {first, std::min(first + 1, sourceSize - 1), centre - first};
}

Vec4 Widen(Pixel pixel) { return {pixel.r, pixel.g, pixel.b, pixel.a}; }

Bitmap Resample(const Bitmap& source, IVec2 size) {
  Bitmap result(size);
  for (int y = 0; y < size.y; ++y) {
    const Neighbours rows = NeighboursOf(y, size.y, source.Size().y);
    for (int x = 0; x < size.x; ++x) {
      const Neighbours columns = NeighboursOf(x, size.x, source.Size().x);
      const auto along = [&](int row) {
        return Lerp(Widen(source.At(columns.first, row)), Widen(source.At(columns.second, row)),
                    columns.weight);
      };
      const Vec4 mixed = Lerp(along(rows.first), along(rows.second), rows.weight) + 0.5f;
      result.At(x, y) = {uint8_t(mixed.r), uint8_t(mixed.g), uint8_t(mixed.b), uint8_t(mixed.a)};
    }
  }
  return result;
}

// A cubic that sharpens a little, so that a reduced picture, sampled again between its pixels, keeps edges
// about as crisp as sampling the larger one would.
float Cubic(float distance) {
  constexpr float a = -0.75f;
  const float x = std::abs(distance);
  if (x < 1) return ((a + 2) * x - (a + 3)) * x * x + 1;
  if (x < 2) return ((a * x - 5 * a) * x + 8 * a) * x - 4 * a;
  return 0;
}

// The four source pixels around a target pixel's centre along one side, and their weights.
struct Taps {
  int first;
  std::array<float, 4> weights;
};

std::vector<Taps> TapsOf(int targetSize, int sourceSize) {
  std::vector<Taps> taps(targetSize);
  for (int target = 0; target < targetSize; ++target) {
    const float centre = (target + 0.5f) * sourceSize / targetSize - 0.5f;
    Taps& tap = taps[target];
    tap.first = static_cast<int>(std::floor(centre)) - 1;
    float sum = 0;
    for (int i = 0; i < 4; ++i) sum += tap.weights[i] = Cubic(centre - float(tap.first + i));
    for (float& weight : tap.weights) weight /= sum;
  }
  return taps;
}

}  // namespace

Bitmap::Bitmap(IVec2 size, Pixel fill) : m_size(size), m_pixels(size_t(size.x) * size.y, fill) {}

std::optional<IVec2> Bitmap::MeasureFile(std::string_view file) {
  IVec2 size{0};
  if (IsJpeg(file)) {
    size = MeasureJpeg(file);
  } else if (!IsPng(file)) {
    if (!WebPGetInfo(BytesOf(file), file.size(), &size.x, &size.y)) return std::nullopt;
  } else if (PngImage png; png.Open(file)) {
    size = {png.width, png.height};
  }
  if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > kMaxSide) return std::nullopt;
  return size;
}

size_t Bitmap::DecodingBytes(std::string_view file) {
  const IVec2 size = MeasureFile(file).value_or(IVec2(0));
  WebPBitstreamFeatures features;
  const bool lossless = !IsJpeg(file) && !IsPng(file) &&
                        WebPGetFeatures(BytesOf(file), file.size(), &features) == VP8_STATUS_OK &&
                        features.format == 2;
  return size_t(size.x) * size.y * sizeof(Pixel) * (lossless ? 2 : 1);
}

std::optional<Bitmap> Bitmap::Decode(std::string_view file) {
  const auto size = MeasureFile(file);
  if (!size) return std::nullopt;
  Bitmap bitmap(*size);
  const auto read = IsJpeg(file) ? ReadJpeg : IsPng(file) ? ReadPng : ReadWebp;
  if (!read(file, bitmap)) return std::nullopt;
  return bitmap;
}

std::string Bitmap::EncodePng() const {
  if (Empty()) return {};
  PngImage png;
  png.width = m_size.x;
  png.height = m_size.y;
  png.format = PNG_FORMAT_RGBA;
  png.flags = PNG_IMAGE_FLAG_FAST;
  png_alloc_size_t length = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::string file(length, '\0');
  if (!png_image_write_to_memory(&png, file.data(), &length, false, m_pixels.data(), 0, nullptr)) return {};
  file.resize(length);
  return file;
}

Bitmap Bitmap::Reduced(IVec2 size) const {
  // Four taps see every pixel only down to half size, so a larger reduction first halves by means.
  if (const IVec2 half = glm::max(size, m_size / 2); half != size) return Resample(*this, half).Reduced(size);
  const IVec2 from = m_size;
  const std::vector<Taps> columns = TapsOf(size.x, from.x), rows = TapsOf(size.y, from.y);
  // Each source row is reduced along once, into the slot of a ring that holds the four that a row of the
  // result needs, so that the floats never take more than four rows.
  std::array<std::vector<Vec4>, 4> ring;
  std::array<int, 4> held{-1, -1, -1, -1};
  const auto across = [&](int y) -> const std::vector<Vec4>& {
    y = std::clamp(y, 0, from.y - 1);
    std::vector<Vec4>& row = ring[y % 4];
    if (std::exchange(held[y % 4], y) == y) return row;
    row.resize(size.x);
    for (int x = 0; x < size.x; ++x) {
      Vec4 sum(0);
      for (int i = 0; i < 4; ++i) {
        sum += Widen(At(std::clamp(columns[x].first + i, 0, from.x - 1), y)) * columns[x].weights[i];
      }
      row[x] = sum;
    }
    return row;
  };
  Bitmap result(size);
  for (int y = 0; y < size.y; ++y) {
    const std::array<const std::vector<Vec4>*, 4> source{&across(rows[y].first), &across(rows[y].first + 1),
                                                         &across(rows[y].first + 2),
                                                         &across(rows[y].first + 3)};
    for (int x = 0; x < size.x; ++x) {
      Vec4 sum(0);
      for (int i = 0; i < 4; ++i) sum += (*source[i])[x] * rows[y].weights[i];
      const float alpha = std::clamp(sum.a, 0.0f, 255.0f);
      const Vec4 kept = glm::round(glm::clamp(sum, Vec4(0), Vec4(alpha)));
      result.At(x, y) = {uint8_t(kept.r), uint8_t(kept.g), uint8_t(kept.b), uint8_t(std::round(alpha))};
    }
  }
  return result;
}

Bitmap Bitmap::Scaled(IVec2 size) const {
  if (Empty() || size.x < 1 || size.y < 1) return {};
  const IVec2 step{std::max(size.x, m_size.x / 2), std::max(size.y, m_size.y / 2)};
  return step == size ? Resample(*this, size) : Resample(*this, step).Scaled(size);
}

}  // namespace hm
