#include "engine/render/texture.h"

#include <atomic>

#include "engine/core/log.h"

namespace hm {
namespace {

uint64_t NewStamp() {
  static std::atomic<uint64_t> s_last;
  return ++s_last;
}

void ReportDamage(std::string_view name) { LogError("{}: damaged, or no PNG or WebP picture", name); }

void Premultiply(Bitmap& bitmap) {
  for (Pixel& pixel : bitmap.Pixels()) {
    const auto scale = [&](uint8_t channel) { return uint8_t((channel * pixel.a + 127) / 255); };
    if (pixel.a != 255) pixel = {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
  }
}

Rect FindVisibleBounds(const Bitmap& bitmap) {
  const IVec2 size = bitmap.Size();
  IVec2 min = size, max{0};
  for (int y = 0; y < size.y; ++y) {
    int left = 0, right = size.x;
    while (left < right && bitmap.At(left, y).a == 0) ++left;
    while (left < right && bitmap.At(right - 1, y).a == 0) --right;
    if (left == right) continue;
    min = {std::min(min.x, left), std::min(min.y, y)};
    max = {std::max(max.x, right), y + 1};
  }
  if (max.y == 0) return {};
  // Filtering spreads an edge into the pixel next to it.
  return Rect{Vec2(min - 1) / Vec2(size), Vec2(max + 1) / Vec2(size)}.Intersection(kWholeTexture);
}

}  // namespace

Texture::Texture(Key, IVec2 size, Format format) : m_size(size), m_format(format), m_stamp(NewStamp()) {}

std::shared_ptr<Texture> Texture::FromFile(std::string name, std::string file) {
  const auto size = Bitmap::MeasureFile(file);
  if (!size) {
    ReportDamage(name);
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(Key{}, *size, Format::Picture);
  texture->m_name = std::move(name);
  texture->m_file = std::move(file);
  texture->m_examined = false;
  return texture;
}

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap bitmap) {
  auto texture = std::make_shared<Texture>(Key{}, bitmap.Size(), Format::Picture);
  texture->Adopt(std::move(bitmap));
  return texture;
}

std::shared_ptr<Texture> Texture::Blank(IVec2 size, Format format) {
  auto texture = std::make_shared<Texture>(Key{}, size, format);
  if (format == Format::Coverage) {
    texture->m_coverage.resize(size_t(size.x) * size.y);
  } else {
    texture->m_pixels = Bitmap(size, {.a = uint8_t(format == Format::Opaque ? 255 : 0)});
  }
  return texture;
}

std::span<uint8_t> Texture::Edit(Rows changed) {
  if (m_changed.first == m_changed.end) m_changed = changed;
  m_changed = {std::max(0, std::min(m_changed.first, changed.first)),
               std::min(m_size.y, std::max(m_changed.end, changed.end))};
  m_stamp = NewStamp();
  return Storage();
}

std::span<const uint8_t> Texture::Bytes() {
  if (NeedsDecoding()) {
    auto bitmap = Bitmap::Decode(m_file);
    if (!bitmap) ReportDamage(m_name);
    Adopt(bitmap ? std::move(*bitmap) : Bitmap(m_size));
  }
  return Storage();
}

void Texture::OnUploaded() {
  m_changed = {};
  if (!m_file.empty()) m_pixels = {};
}

void Texture::Adopt(Bitmap bitmap) {
  if (std::ranges::all_of(bitmap.Pixels(), [](Pixel pixel) { return pixel.a == 255; })) {
    m_format = Format::Opaque;
  } else {
    Premultiply(bitmap);
    m_visibleBounds = FindVisibleBounds(bitmap);
  }
  m_pixels = std::move(bitmap);
  m_examined = true;
}

std::span<uint8_t> Texture::Storage() {
  if (m_format == Format::Coverage) return m_coverage;
  return {reinterpret_cast<uint8_t*>(m_pixels.Pixels().data()), m_pixels.Pixels().size_bytes()};
}

}  // namespace hm
