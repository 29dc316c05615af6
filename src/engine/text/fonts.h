// The typefaces of the game: Vollkorn, and Noto Serif CJK for what it lacks. A face's file is opened when a
// text first needs it. The engine owns the one Fonts; it is for the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/rich_text.h"

namespace hm {

enum class Face : uint8_t { Regular, Bold, Italic, BoldItalic, Chinese, ChineseBold };

struct GlyphId {
  Face face = Face::Regular;
  uint16_t index = 0;

  bool operator==(const GlyphId&) const = default;
};

// Lengths are in ems.
struct ShapedGlyph {
  GlyphId id;
  size_t byte = 0;  // Where the first character it stands for starts.
  float advance = 0;
  Vec2 offset{0};
};

struct GlyphBitmap {
  IVec2 size{0};
  IVec2 bearing{0};               // From the pen to the top left corner, y up.
  std::vector<uint8_t> coverage;  // Rows from the top.
};

class Fonts {
 public:
  Fonts();
  ~Fonts();

  // `previous` is the face of the character before, whose punctuation a Chinese sentence keeps.
  Face FaceFor(char32_t codePoint, Emphasis emphasis, Face previous);

  // Appends the glyphs of the bytes from `begin` to `end` of `text`.
  void Shape(Face face, std::string_view text, size_t begin, size_t end, std::vector<ShapedGlyph>& glyphs);

  // `shift` moves the outline to the right by a fraction of a pixel.
  GlyphBitmap Rasterise(GlyphId glyph, float pixelsPerEm, float shift);

 private:
  struct Library;

  std::unique_ptr<Library> m_library;
};

}  // namespace hm
