#include "engine/render/bitmap.h"

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include <fmt/core.h>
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

// libwebp scales as it decodes, holding a few rows of the picture's own size.
bool ReadWebpReduced(std::string_view file, Bitmap& bitmap) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return false;
  config.options.use_scaling = 1;
  config.options.scaled_width = bitmap.Size().x;
  config.options.scaled_height = bitmap.Size().y;
  config.output.colorspace = MODE_RGBA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA = {reinterpret_cast<uint8_t*>(bitmap.Pixels().data()),
                          static_cast<int>(bitmap.Size().x * sizeof(Pixel)), bitmap.Pixels().size_bytes()};
  const bool read = WebPDecode(BytesOf(file), file.size(), &config) == VP8_STATUS_OK;
  WebPFreeDecBuffer(&config.output);
  return read;
}

struct PngSource {
  std::string_view file;
  size_t at = 0;
};

void ReadPngBytes(png_structp png, png_bytep into, size_t length) {
  PngSource& source = *static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > source.file.size() - source.at) png_error(png, "the file ends early");
  std::memcpy(into, source.file.data() + source.at, length);
  source.at += length;
}

// Hands each row to `take` as it is decoded, top first, in `row`, which is as wide as the picture. libpng
// leaves a failed call by longjmp, so nothing in this frame may need destroying.
bool ReadPngRows(std::string_view file, std::span<Pixel> row,
                 const std::function<void(std::span<const Pixel>)>& take) {
  PngSource source{file};
  png_structp png = png_create_read_struct(
      PNG_LIBPNG_VER_STRING, nullptr, [](png_structp failed, png_const_charp) { png_longjmp(failed, 1); },
      [](png_structp, png_const_charp) {});
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, ReadPngBytes);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != row.size_bytes() ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
    png_error(png, "not the picture that its header told");
  for (uint32_t left = png_get_image_height(png, info); left > 0; --left) {
    png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
    take(row);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// What a header tells, before any limit.
struct Header {
  IVec2 size{0};
  // Whether the decoder can hand out rows while it holds only a few.
  bool rowByRow = false;
};

std::optional<Header> ReadHeader(std::string_view file) {
  Header header;
  if (IsJpeg(file)) {
    header.size = MeasureJpeg(file, &header.rowByRow);
  } else if (!IsPng(file)) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(BytesOf(file), file.size(), &features) != VP8_STATUS_OK) return std::nullopt;
    header = {{features.width, features.height}, features.format == 1 && !features.has_alpha};
  } else if (PngImage png; png.Open(file)) {
    // The header chunk comes first, and its last byte is the interlace method.
    constexpr size_t kInterlace = 28;
    header = {{png.width, png.height}, file.size() > kInterlace && file[kInterlace] == 0};
  }
  if (std::min(header.size.x, header.size.y) < 1) return std::nullopt;
  return header;
}

// Reduces a picture row by row as the rows come, top first. Each pixel of the result is the mean of the
// pixels under it, each weighted by how much of it lies under and by its alpha: every pixel counts, and the
// colour of a clear one adds nothing. The weights are whole numbers: along a side of `from` pixels reduced to
// `to`, a source pixel spans `to` units and a result pixel `from`.
class RowMeans {
 public:
  RowMeans(IVec2 from, IVec2 to)
      : m_from(from),
        m_result(to),
        m_across(to.x + 1),
        m_sums{std::vector<Vec4>(to.x), std::vector<Vec4>(to.x)} {
    for (int x = 0; x < from.x; ++x) m_columns.push_back(SpanOf(x, from.x, to.x));
  }

  void Add(std::span<const Pixel> row) {
    std::ranges::fill(m_across, Vec4(0));
    for (int x = 0; x < m_from.x; ++x) {
      const Pixel pixel = row[x];
      const Vec4 premultiplied = Vec4(Vec3(pixel.r, pixel.g, pixel.b) * float(pixel.a), pixel.a);
      const Span& column = m_columns[x];
      m_across[column.first] += premultiplied * float(column.inFirst);
      m_across[column.first + 1] += premultiplied * float(m_result.Size().x - column.inFirst);
    }
    const Span rows = SpanOf(m_row++, m_from.y, m_result.Size().y);
    const int inNext = m_result.Size().y - rows.inFirst;
    for (int x = 0; x < m_result.Size().x; ++x) {
      m_sums[0][x] += m_across[x] * float(rows.inFirst);
      if (inNext > 0) m_sums[1][x] += m_across[x] * float(inNext);
    }
    if (rows.ends) Emit(rows.first);
  }

  Bitmap Take() { return std::move(m_result); }

 private:
  // Where a source pixel lies: in result pixel `first` with `inFirst` of its units, and the rest in the next.
  struct Span {
    int first, inFirst;
    bool ends;  // the first, with it
  };

  static Span SpanOf(int index, int from, int to) {
    const int64_t start = int64_t(index) * to, end = start + to;
    const int first = static_cast<int>(start / from);
    const int64_t boundary = int64_t(first + 1) * from;
    return {first, static_cast<int>(std::min(end, boundary) - start), end >= boundary};
  }

  void Emit(int y) {
    const float whole = float(m_from.x) * float(m_from.y);
    for (int x = 0; x < m_result.Size().x; ++x) {
      const Vec4 sum = m_sums[0][x];
      const Vec3 colour = sum.a > 0 ? Vec3(sum) / sum.a : Vec3(0);
      const auto byte = [](float value) { return uint8_t(std::clamp(std::round(value), 0.0f, 255.0f)); };
      m_result.At(x, y) = {byte(colour.r), byte(colour.g), byte(colour.b), byte(sum.a / whole)};
    }
    std::swap(m_sums[0], m_sums[1]);
    std::ranges::fill(m_sums[1], Vec4(0));
  }

  IVec2 m_from;
  Bitmap m_result;
  std::vector<Span> m_columns;
  std::vector<Vec4> m_across;  // one more, for the share of the last column that falls past the end
  std::array<std::vector<Vec4>, 2> m_sums;  // of the result's row now, and the next
  int m_row = 0;
};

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
  const std::optional<Header> header = ReadHeader(file);
  if (!header || std::max(header->size.x, header->size.y) > kMaxSide) return std::nullopt;
  return header->size;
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

std::string Bitmap::Refusal(std::string_view file) {
  const std::optional<Header> header = ReadHeader(file);
  if (!header) return "damaged, or no PNG, WebP or JPEG picture";
  const IVec2 size = header->size;
  if (std::max(size.x, size.y) > kMaxSide)
    return fmt::format("{}x{} pixels, more than {} on a side", size.x, size.y, kMaxSide);
  if (!header->rowByRow && int64_t(size.x) * size.y > kMostWholePixels) {
    return fmt::format(
        "{}x{} pixels, too many to read at once, as a picture that is interlaced or progressive is", size.x,
        size.y);
  }
  return {};
}

size_t Bitmap::ReducingBytes(std::string_view file, IVec2 size) {
  const std::optional<Header> header = ReadHeader(file);
  if (!header) return 0;
  const size_t result = size_t(size.x) * size.y * sizeof(Pixel);
  const size_t rows = size_t(header->size.x) * sizeof(Pixel) * 8;
  return result + (header->rowByRow ? rows : DecodingBytes(file));
}

std::optional<Bitmap> Bitmap::DecodeReduced(std::string_view file, IVec2 size, std::string& problem) {
  problem = Refusal(file);
  if (!problem.empty()) return std::nullopt;
  const Header header = *ReadHeader(file);
  size = glm::clamp(size, IVec2(1), header.size);
  std::optional<Bitmap> result;
  if (size == header.size) {
    result = Decode(file);
  } else if (!header.rowByRow) {
    if (const std::optional<Bitmap> whole = Decode(file)) {
      RowMeans means(header.size, size);
      for (int y = 0; y < header.size.y; ++y)
        means.Add(whole->Pixels().subspan(size_t(y) * header.size.x, header.size.x));
      result = means.Take();
    }
  } else if (IsJpeg(file) || IsPng(file)) {
    RowMeans means(header.size, size);
    std::vector<Pixel> row(header.size.x);
    const auto take = [&](std::span<const Pixel> pixels) { means.Add(pixels); };
    if ((IsJpeg(file) ? ReadJpegRows : ReadPngRows)(file, row, take)) result = means.Take();
  } else if (Bitmap reduced(size); ReadWebpReduced(file, reduced)) {
    result = std::move(reduced);
  }
  if (!result) problem = "damaged, or no PNG, WebP or JPEG picture";
  return result;
}

std::optional<Bitmap> Bitmap::DecodeToFit(std::string_view file, Vec2 box, Fit fit, std::string& problem) {
  const IVec2 size = ReadHeader(file).value_or(Header{}).size;
  return DecodeReduced(file, SizeAt(size, FitScale(size, box, fit)), problem);
}

float Bitmap::FitScale(IVec2 size, Vec2 box, Fit fit) {
  const Vec2 scales = box / glm::max(Vec2(size), Vec2(1));
  return fit == Fit::Inside ? std::min(scales.x, scales.y) : std::max(scales.x, scales.y);
}

IVec2 Bitmap::SizeAt(IVec2 size, float scale) {
  return glm::clamp(IVec2(glm::round(Vec2(size) * scale)), IVec2(1), glm::max(size, IVec2(1)));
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
