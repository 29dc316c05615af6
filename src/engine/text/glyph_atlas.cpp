/*
 * Find looks a picture up by glyph, size and phase; on a miss it has the glyph rasterised, and Add
 * copies it to a spot from Allocate. Pages fill in shelves, from left to right and top to bottom.
 * When the last page allowed is full, all are retired together and the lookup table is emptied.
 */
#include "engine/text/glyph_atlas.h"

#include <cmath>
#include <utility>

namespace hm {
namespace {

constexpr int kPageSide = 1024;
constexpr size_t kMostPages = 4;
constexpr int kSizesPerPixel = 2;

}  // namespace

GlyphAtlas::Entry GlyphAtlas::Find(GlyphId glyph, float pixelsPerEm, int phase) {
  // Sizes are rounded to half pixels: 20.3 becomes 41, rasterised at 20.5.
  const uint64_t size = std::lround(pixelsPerEm * kSizesPerPixel);
  // `phase` must stay below 256, or it would run into the face's bits.
  const uint64_t key = size << 32 | static_cast<uint64_t>(glyph.face) << 24 | phase << 16 | glyph.index;
  if (const auto known = m_entries.find(key); known != m_entries.end()) return known->second;

  const Entry entry = Add(m_fonts.Rasterise(glyph, static_cast<float>(size) / kSizesPerPixel,
                                            static_cast<float>(phase) / kPhases));
  // Empty entries are kept too, so a blank glyph is not rasterised again.
  m_entries.emplace(key, entry);
  return entry;
}

GlyphAtlas::Entry GlyphAtlas::Add(const GlyphBitmap& bitmap) {
  // An empty pixel all round keeps the edge soft when the glyph is drawn turned or between pixels.
  const IVec2 size = bitmap.size + 2;
  if (bitmap.coverage.empty() || size.x > kPageSide || size.y > kPageSide) return {};
  const IVec2 corner = Allocate(size);

  // Taken after Allocate, which may have started a new page.
  Texture& page = *m_pages.back();
  const std::span<uint8_t> pixels = page.Edit({corner.y, corner.y + size.y});
  for (int row = 0; row < bitmap.size.y; ++row) {
    std::copy_n(&bitmap.coverage[row * bitmap.size.x], bitmap.size.x,
                &pixels[(corner.y + 1 + row) * kPageSide + corner.x + 1]);
  }
  // An 8 by 12 bitmap with bearing (2, 10) takes 10 by 14 pixels and starts at (1, -3).
  const Vec2 bottomLeft(bitmap.bearing.x - 1, bitmap.bearing.y + 1 - size.y);
  return {.page = &page,
          .pixels = {bottomLeft, bottomLeft + Vec2(size)},
          .uv = {Vec2(corner) / float{kPageSide}, Vec2(corner + size) / float{kPageSide}}};
}

IVec2 GlyphAtlas::Allocate(IVec2 size) {
  if (m_cursor.x + size.x > kPageSide) m_cursor = {0, m_cursor.y + std::exchange(m_shelfHeight, 0)};
  if (m_pages.empty() || m_cursor.y + size.y > kPageSide) {
    // A resized window or a growing text leaves sizes behind that never return: start afresh.
    if (m_pages.size() == kMostPages) {
      m_retiredPages = std::exchange(m_pages, {});
      // The entries point into the pages just retired.
      m_entries.clear();
    }
    m_pages.push_back(Texture::Blank({kPageSide, kPageSide}, Texture::Format::Coverage));
    m_cursor = {0, 0};
    m_shelfHeight = 0;
  }
  const IVec2 corner = m_cursor;
  m_cursor.x += size.x;
  m_shelfHeight = std::max(m_shelfHeight, size.y);
  return corner;
}

}  // namespace hm
