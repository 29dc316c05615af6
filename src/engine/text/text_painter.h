// Draws laid-out text with glyphs made for the pixels they cover on screen. The engine owns the one painter,
// and with it the fonts.
#pragma once

#include <limits>
#include <optional>

#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace hm {

class DrawList;

struct TextPlacement {
  Rect box;              // In the units of the draw list's transform. Text that is too large runs out of it.
  Vec2 alignment{0, 1};  // Like a pivot: (0, 1) is top left, (0.5, 0.5) the middle.
  Color color = kWhite;
  int visibleCharacters = std::numeric_limits<int>::max();
  // Shades each line from its colour at the top of the capitals to this tint of it at the baseline.
  std::optional<Color> footTint;
};

class TextPainter {
 public:
  Fonts& GetFonts() { return m_fonts; }

  void Draw(DrawList& list, const TextLayout& layout, const TextPlacement& placement);

 private:
  Fonts m_fonts;
  GlyphAtlas m_atlas{m_fonts};
};

}  // namespace hm
