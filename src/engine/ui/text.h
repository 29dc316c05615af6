// A field of text with <b> and <i> tags. It is laid out only when its text, style or width has changed.
#pragma once

#include <limits>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace hm {

class Text : public Graphic {
 public:
  static constexpr int kAllCharacters = std::numeric_limits<int>::max();
  static constexpr Color kParchment{0xe8 / 255.f, 0xdc / 255.f, 0xc4 / 255.f, 1};

  Text() : Graphic(kParchment, false) {}

  void Describe(Fields& fields) override;

  const std::string& GetText() const { return m_text; }
  void SetText(std::string_view text);
  const TextStyle& Style() const { return m_style; }
  void SetStyle(const TextStyle& style);
  // Like a pivot: (0, 1) is top left.
  void SetAlignment(Vec2 alignment) { m_alignment.point = alignment; }

  // For typing: all of the text keeps its place, and only its first characters show. Tags do not count.
  int VisibleCharacters() const { return m_visibleCharacters; }
  void SetVisibleCharacters(int count) { m_visibleCharacters = count; }
  int CharacterCount() { return Layout().CharacterCount(); }
  // What can be read now, without tags.
  std::string_view VisibleText();

  // The width at which no line would wrap, and the height at the present width, both at full size.
  float PreferredWidth() { return Measure(kX); }
  float PreferredHeight() { return Measure(kY); }
  // The height of the lines typed so far.
  float VisibleHeight() { return Layout().HeightOfFirst(m_visibleCharacters); }

  const TextLayout& Layout();
  float Measure(int axis) override;

 private:
  void PaintIn(DrawList& list, Color color) override;
  bool Overflows(Vec2 box) const;

  std::string m_text;
  TextStyle m_style;
  Alignment m_alignment;
  bool m_wrap = true;
  // With one, the text shrinks as far as this to stay inside its rectangle.
  std::optional<float> m_minSize;
  std::optional<Color> m_shadow;
  Vec2 m_shadowOffset{0, -3};
  std::optional<Color> m_footTint;
  int m_visibleCharacters = kAllCharacters;

  TextLayout m_layout;
  Vec2 m_preferred{0};
  // The size that the layout is good for; none after a change.
  std::optional<Vec2> m_box;
};

}  // namespace hm
