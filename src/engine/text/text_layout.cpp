/*
 * Turns rich text into lines of placed glyphs and keeps them from one Set to the next. Set finds
 * the first byte that changed and Rewind drops the lines it can affect. From there a Paragraph for
 * each stretch up to a line feed picks faces, shapes the characters and appends the broken lines
 * to the layout. Offsets inside a Paragraph count from its own start; those in a Line count
 * through the whole text.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/text/unicode.h"

namespace hm {
namespace {

// A field sized to its text's preferred width must not wrap over a rounding error.
constexpr float kWidthTolerance = 0.05f;

// A change of emphasis counts too, since it can change the face. When one text begins with the
// other, the result is the length of the shorter.
size_t FirstDifference(const StyledText& a, const StyledText& b) {
  const size_t length = std::min(a.plain.size(), b.plain.size());
  size_t byte = 0;
  while (byte < length && a.plain[byte] == b.plain[byte] && a.emphasis[byte] == b.emphasis[byte]) ++byte;
  return byte;
}

}  // namespace

// The text up to a line feed, measured character by character and then added to a layout as lines.
class TextLayout::Paragraph {
 public:
  // `m_text` is a view into the layout's text, which must be set before and stay unchanged while
  // the paragraph lives.
  Paragraph(TextLayout& layout, Fonts& fonts, size_t begin, size_t end)
      : m_layout(layout),
        m_begin(begin),
        m_text(std::string_view(layout.m_text.plain).substr(begin, end - begin)) {
    FindCharacters(fonts);
    Shape(fonts);
  }

  void AddLines() {
    size_t first = 0;
    // Runs at least once, so an empty paragraph still gets its line: two line feeds between "a"
    // and "b" make three lines.
    do {
      const size_t end = EndOfLine(first);
      AddLine(first, end);
      first = end;
    } while (first < m_characters.size());
  }

 private:
  struct Character {
    size_t begin, end;
    Face face;
    bool blank;
    bool mayEndLine;
    float advance = 0;
    size_t firstGlyph = 0, endGlyph = 0;
  };

  void FindCharacters(Fonts& fonts) {
    const std::vector<size_t> breaks = LineBreaks(m_text);
    size_t begin = 0;
    Face face = Face::Regular;
    for (const size_t end : CharacterEnds(m_text)) {
      const char32_t codePoint = CodePointAt(m_text, begin);
      face = fonts.FaceFor(codePoint, m_layout.m_text.emphasis[m_begin + begin], face);
      m_characters.push_back({.begin = begin,
                              .end = end,
                              .face = face,
                              .blank = codePoint <= U' ',
                              .mayEndLine = std::binary_search(breaks.begin(), breaks.end(), end)});
      begin = end;
    }
  }

  void Shape(Fonts& fonts) {
    for (auto run = m_characters.begin(); run != m_characters.end();) {
      const auto end = std::find_if(run, m_characters.end(),
                                    [&](const Character& next) { return next.face != run->face; });
      fonts.Shape(run->face, m_text, run->begin, std::prev(end)->end, m_glyphs);
      run = end;
    }
    size_t glyph = 0;
    for (Character& character : m_characters) {
      // A glyph belongs to the character that its byte falls in. Where characters share one glyph,
      // the first takes it and the others keep an empty range, with letter spacing as their only
      // advance.
      character.firstGlyph = glyph;
      character.advance = m_layout.m_style.letterSpacing;
      for (; glyph < m_glyphs.size() && m_glyphs[glyph].byte < character.end; ++glyph) {
        character.advance += m_glyphs[glyph].advance * m_layout.m_style.size;
      }
      character.endGlyph = glyph;
    }
  }

  // Past the last break that fits; a word wider than the line is cut where it overflows.
  size_t EndOfLine(size_t first) const {
    // The spacing after the last character does not show, so the line may be that much longer.
    const float room = m_layout.m_wrapWidth + m_layout.m_style.letterSpacing + kWidthTolerance;
    size_t lastBreak = first;
    float width = 0;
    for (size_t i = first; i < m_characters.size(); ++i) {
      width += m_characters[i].advance;
      // Blanks may hang over the edge. Requiring i > first puts at least one character on the
      // line, without which AddLines would never end.
      if (width > room && !m_characters[i].blank && i > first) return lastBreak > first ? lastBreak : i;
      if (m_characters[i].mayEndLine) lastBreak = i + 1;
    }
    return m_characters.size();
  }

  void AddLine(size_t first, size_t end) {
    const TextStyle& style = m_layout.m_style;
    Line line{.firstByte = m_begin + (first < end ? m_characters[first].begin : 0),
              .firstGlyph = m_layout.m_glyphs.size(),
              .firstCharacter = m_layout.m_characterCount,
              .wrapped = end < m_characters.size()};
    for (const Character& character : std::span(m_characters).subspan(first, end - first)) {
      if (!character.blank) {
        AddGlyphs(character, line.advance);
        // Set only at visible characters, so blanks at the end are left out, as is the last letter
        // spacing.
        line.width = line.advance + character.advance - style.letterSpacing;
      }
      line.advance += character.advance;
      // Comes after AddGlyphs, which stamps the glyphs with the count so far.
      ++m_layout.m_characterCount;
    }
    m_layout.m_lines.push_back(line);
  }

  void AddGlyphs(const Character& character, float pen) {
    const float size = m_layout.m_style.size;
    for (size_t i = character.firstGlyph; i < character.endGlyph; ++i) {
      const ShapedGlyph& glyph = m_glyphs[i];
      m_layout.m_glyphs.push_back({glyph.id, Vec2(pen, 0) + glyph.offset * size, m_layout.m_characterCount});
      pen += glyph.advance * size;
    }
  }

  TextLayout& m_layout;
  size_t m_begin;
  std::string_view m_text;
  std::vector<Character> m_characters;
  std::vector<ShapedGlyph> m_glyphs;
};

void TextLayout::Set(Fonts& fonts, std::string_view text, const TextStyle& style, float wrapWidth) {
  StyledText styled = ParseRichText(text, style.emphasis);
  const bool sameFrame = style == m_style && wrapWidth == m_wrapWidth;
  // Must run before the members are overwritten, as it compares with the old text. A new style or
  // width redoes everything from byte 0.
  const Line resume = Rewind(sameFrame ? FirstDifference(m_text, styled) : 0);
  m_text = std::move(styled);
  m_style = style;
  m_wrapWidth = wrapWidth;
  m_characterCount = resume.firstCharacter;
  if (m_text.plain.empty()) return;

  // The step counts the line feed as a character. A text that ends in one gets an empty last line.
  for (size_t begin = resume.firstByte;; ++m_characterCount) {
    const size_t end = std::min(m_text.plain.find('\n', begin), m_text.plain.size());
    Paragraph(*this, fonts, begin, end).AddLines();
    if (end == m_text.plain.size()) break;
    begin = end + 1;
  }
}

TextLayout::Line TextLayout::Rewind(size_t byte) {
  if (m_lines.empty()) return {};
  // The search skips the first line, so that stepping back by one always lands on a line. With
  // lines at bytes 0, 10 and 20, byte 14 finds the one at 10.
  auto line = std::partition_point(m_lines.begin() + 1, m_lines.end(),
                                   [byte](const Line& each) { return each.firstByte <= byte; }) -
              1;
  // A first word that got shorter may now fit on the line above.
  if (line != m_lines.begin()) --line;
  const Line first = *line;
  m_lines.erase(line, m_lines.end());
  m_glyphs.resize(first.firstGlyph);
  return first;
}

float TextLayout::PreferredWidth() const {
  float widest = 0;
  float before = 0;
  for (const Line& line : m_lines) {
    widest = std::max(widest, before + line.width);
    // Joins wrapped pieces again: "one " with advance 50 and "two" with width 40 make 90.
    before = line.wrapped ? before + line.advance : 0;
  }
  return widest;
}

float TextLayout::HeightOfFirst(int characters) const {
  // Lines that start at characters 0, 12 and 25 count as one for 12 characters and as two for 13.
  return LineHeight() * std::count_if(m_lines.begin(), m_lines.end(), [characters](const Line& line) {
           return line.firstCharacter < characters;
         });
}

std::span<const TextLayout::Glyph> TextLayout::GlyphsOf(size_t line) const {
  const size_t end = line + 1 < m_lines.size() ? m_lines[line + 1].firstGlyph : m_glyphs.size();
  return std::span(m_glyphs).first(end).subspan(m_lines[line].firstGlyph);
}

}  // namespace hm
