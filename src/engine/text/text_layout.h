// A text shaped and broken into lines, in the units of the field that owns it. Typing lays the whole line
// out once and draws its first characters, so a word starts on the line where it will end.
#pragma once

#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/fonts.h"
#include "engine/text/rich_text.h"

namespace hm {

struct TextStyle {
  float size = 28;
  float lineSpacing = 1.3f;  // From one baseline to the next, in multiples of the size.
  float letterSpacing = 0;   // Added after every character.
  Emphasis emphasis;

  bool operator==(const TextStyle&) const = default;
};

inline constexpr float kNoWrap = std::numeric_limits<float>::infinity();

class TextLayout {
 public:
  struct Glyph {
    GlyphId id;
    Vec2 position{0};   // From the start of its line's baseline.
    int character = 0;  // Counted without tags.
  };

  struct Line {
    size_t firstByte = 0;
    size_t firstGlyph = 0;
    int firstCharacter = 0;
    float width = 0;    // Without the blanks at its end.
    float advance = 0;  // With them.
    bool wrapped = false;
  };

  // Lays out rich text. With the same style and width, only the lines from the first change on are redone.
  void Set(Fonts& fonts, std::string_view text, const TextStyle& style, float wrapWidth = kNoWrap);

  // The width at which no line would wrap.
  float PreferredWidth() const;
  float PreferredHeight() const { return LineHeight() * m_lines.size(); }
  // The height of the lines that the first `characters` reach into.
  float HeightOfFirst(int characters) const;
  float LineHeight() const { return m_style.size * m_style.lineSpacing; }

  const TextStyle& Style() const { return m_style; }
  const std::string& PlainText() const { return m_text.plain; }
  int CharacterCount() const { return m_characterCount; }
  std::span<const Line> Lines() const { return m_lines; }
  std::span<const Glyph> GlyphsOf(size_t line) const;

 private:
  class Paragraph;

  // Drops every line that a change at `byte` can touch and returns the first of them.
  Line Rewind(size_t byte);

  StyledText m_text;
  TextStyle m_style;
  float m_wrapWidth = kNoWrap;
  int m_characterCount = 0;
  std::vector<Line> m_lines;
  std::vector<Glyph> m_glyphs;
};

}  // namespace hm
