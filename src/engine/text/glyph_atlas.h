// Glyph pictures on texture pages, each rasterised when first shown at its size. The text painter owns it.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"
#include "engine/text/fonts.h"

namespace hm {

class GlyphAtlas {
 public:
  static constexpr int kLargestSize = 320;
  // A glyph is kept at this many positions within a pixel, so that it is both sharp and evenly spaced.
  static constexpr int kPhases = 3;

  struct Entry {
    Texture* page = nullptr;  // Null for a glyph with nothing to draw.
    Rect pixels;              // From the pen, y up.
    Rect uv;
  };

  explicit GlyphAtlas(Fonts& fonts) : m_fonts(fonts) {}

  // The page of the entry lives at least to the end of the frame.
  Entry Find(GlyphId glyph, float pixelsPerEm, int phase);

 private:
  Entry Add(const GlyphBitmap& bitmap);
  IVec2 Allocate(IVec2 size);

  Fonts& m_fonts;
  std::unordered_map<uint64_t, Entry> m_entries;
  std::vector<std::shared_ptr<Texture>> m_pages;
  std::vector<std::shared_ptr<Texture>>
      m_retiredPages;  // The frame that filled the atlas still draws from them.
  IVec2 m_cursor{0};
  int m_shelfHeight = 0;
};

}  // namespace hm
