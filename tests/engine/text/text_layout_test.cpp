/*
 * Checks text handling from counting characters to breaking lines and choosing font faces. The
 * layout tests build a TextLayout at size 40 from the fixture's fonts and compare its lines as
 * plain strings or its glyphs by face. The last test reuses one layout over many edits and holds
 * it against a fresh one.
 */
#include "engine/text/text_layout.h"

#include <gmock/gmock.h>

#include "engine/text/unicode.h"

namespace hm {
namespace {

using testing::ElementsAre;

class TextLayoutTest : public testing::Test {
 protected:
  TextLayout Layout(std::string_view text, float width = kNoWrap) {
    TextLayout layout;
    layout.Set(m_fonts, text, {.size = 40}, width);
    return layout;
  }

  std::vector<std::string> Wrap(std::string_view text, float width) {
    const TextLayout layout = Layout(text, width);
    std::vector<std::string> lines;
    std::string rest = layout.PlainText();
    // Going from the last line up, the tail is taken and then cut off, so each line ends where the
    // next begins and keeps its spaces and newline.
    for (size_t line = layout.Lines().size(); line-- > 0;) {
      lines.insert(lines.begin(), rest.substr(layout.Lines()[line].firstByte));
      rest.resize(layout.Lines()[line].firstByte);
    }
    return lines;
  }

  Fonts m_fonts;
};

TEST(Unicode, CountsAndCutsWholeCharacters) {
  EXPECT_EQ(CountCharacters("Дом 宅邸"), 6);
  // The combining accent belongs to the e before it and adds no character.
  EXPECT_EQ(CountCharacters("e\u0301"), 1);
  EXPECT_EQ(FirstCharacters("e\u0301宅邸", 2), "e\u0301宅");
  EXPECT_EQ(ToUpper("Изабелла, Straße 宅"), "ИЗАБЕЛЛА, STRASSE 宅");
  EXPECT_EQ(StripTags("</b>a <b>b <i>c</i></b> <3 <u>"), "a b c <3 <u>");
}

TEST_F(TextLayoutTest, BreaksBetweenWordsAndInsideOnlyAnOverlongOne) {
  // The width leaves no room for the space after house, so trailing spaces must not count against
  // it.
  const float width = Layout("the house").PreferredWidth();
  EXPECT_THAT(Wrap("the house is   awake\n\nrun", width),
              ElementsAre("the house ", "is   awake\n", "\n", "run"));
  EXPECT_THAT(Wrap("a mmmmmmmm", Layout("mmm").PreferredWidth() + 5), ElementsAre("a ", "mmm", "mmm", "mm"));
  // Even at width 0 a line takes one character, or wrapping could not advance.
  EXPECT_THAT(Wrap("ab", 0), ElementsAre("a", "b"));
  EXPECT_NEAR(Layout("the house is awake\nrun", width).PreferredWidth(),
              Layout("the house is awake").PreferredWidth(), 0.01f);
}

TEST_F(TextLayoutTest, ChinesePunctuationNeverStartsALineNorAnOpeningBracketEndsOne) {
  // Four characters fit on a line, but the full stop may not start one, so the character before it
  // moves down with it.
  EXPECT_THAT(Wrap("门开着呢。快走「别回头」", 4 * 40), ElementsAre("门开着", "呢。快走", "「别回", "头」"));
}

TEST_F(TextLayoutTest, EveryScriptAndEmphasisFindsItsFace) {
  const TextLayout layout = Layout("a<b>Я<i>b</i>宅</b>邸…<i>c");
  std::vector<Face> faces;
  for (const TextLayout::Glyph& glyph : layout.GlyphsOf(0)) {
    EXPECT_NE(glyph.id.index, 0);
    faces.push_back(glyph.id.face);
  }
  EXPECT_THAT(faces, ElementsAre(Face::Regular, Face::Bold, Face::BoldItalic, Face::ChineseBold,
                                 Face::Chinese, Face::Chinese, Face::Italic));
}

TEST_F(TextLayoutTest, EditingGivesTheSameResultAsStartingAfresh) {
  const std::string text =
      "Nobody had <i>opened the door,</i> и всё же\nона открыта。门开着呢。\xff\xe5 Wherewithal!";
  TextLayout edited;
  const auto expectSame = [&](size_t length) {
    edited.Set(m_fonts, text.substr(0, length), {.size = 40}, 200);
    const TextLayout fresh = Layout(text.substr(0, length), 200);
    ASSERT_EQ(edited.CharacterCount(), CountCharacters(fresh.PlainText())) << length;
    // Must stop here on a mismatch, as the loop indexes edited by the line count of fresh.
    ASSERT_EQ(edited.Lines().size(), fresh.Lines().size()) << length;
    for (size_t line = 0; line < fresh.Lines().size(); ++line) {
      EXPECT_EQ(edited.Lines()[line].firstCharacter, fresh.Lines()[line].firstCharacter) << length;
      EXPECT_EQ(edited.GlyphsOf(line).size(), fresh.GlyphsOf(line).size()) << length;
    }
  };
  // Lengths are in bytes, so some prefixes end inside a character or a tag.
  for (size_t length = 0; length <= text.size(); ++length) expectSame(length);
  for (size_t length = text.size(); length-- > 0;) expectSame(length);
}

}  // namespace
}  // namespace hm
