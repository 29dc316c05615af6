/*
 * Lays text out on demand and keeps the result until the text, the style or a side of the
 * rectangle that matters changes. Measuring, painting and the character counts go through Layout,
 * which compares the current box with the one last used. The count of visible characters is no
 * part of that comparison, so typing does not cause a new layout.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/text/text_painter.h"
#include "engine/text/unicode.h"

namespace hm {

HM_COMPONENT(Text);

void Text::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields("text", m_text);
  fields("size", m_style.size);
  fields("minSize", m_minSize);
  fields("bold", m_style.emphasis.bold);
  fields("italic", m_style.emphasis.italic);
  fields("lineSpacing", m_style.lineSpacing);
  fields("letterSpacing", m_style.letterSpacing);
  fields("align", m_alignment);
  fields("wrap", m_wrap);
  fields("shadow", m_shadow);
  fields("shadowOffset", m_shadowOffset);
  fields("footTint", m_footTint);
}

void Text::SetText(std::string_view text) {
  if (text == m_text) return;
  m_text = text;
  m_box.reset();
}

void Text::SetStyle(const TextStyle& style) {
  m_style = style;
  m_box.reset();
}

std::string_view Text::VisibleText() { return FirstCharacters(Layout().PlainText(), m_visibleCharacters); }

float Text::Measure(int axis) {
  if (m_text.empty()) return 0;
  // Called for its effect on m_preferred.
  Layout();
  return m_preferred[axis];
}

const TextLayout& Text::Layout() {
  // Only the sides that matter, so that growing to fit the text does not lay it out again.
  const Vec2 box = rect().Size() * Vec2(m_wrap || m_minSize, m_minSize.has_value());
  // An empty m_box equals no size, so a reset forces a new layout. Text that wraps but has no
  // minimum size compares (width, 0), and its height is ignored.
  if (std::exchange(m_box, box) == box) return m_layout;

  Fonts& fonts = engine().textPainter().GetFonts();
  // A rectangle without width does not wrap, rather than breaking at zero.
  const float wrapWidth = m_wrap && box.x > 0 ? box.x : kNoWrap;
  m_layout.Set(fonts, m_text, m_style, wrapWidth);
  // The spare pixel keeps a text that is given just this width from wrapping through rounding.
  m_preferred = {std::ceil(m_layout.PreferredWidth()) + 1, m_layout.PreferredHeight()};

  // Runs after m_preferred is set, so the preferred size stays that of the full style. Sizes go
  // 40, 38, 36, 34 and so on; rounding down makes each step a real one. At the minimum it stops,
  // even if the text still overflows.
  for (TextStyle style = m_style; m_minSize && style.size > *m_minSize && Overflows(box);) {
    style.size = std::max(*m_minSize, std::floor(style.size * 0.95f));
    m_layout.Set(fonts, m_text, style, wrapWidth);
  }
  return m_layout;
}

bool Text::Overflows(Vec2 box) const {
  return m_layout.PreferredHeight() > box.y + 0.5f || (!m_wrap && m_layout.PreferredWidth() > box.x);
}

void Text::PaintIn(DrawList& list, Color color) {
  if (m_text.empty()) return;
  TextPainter& painter = engine().textPainter();
  const TextPlacement placement{rect().LocalRect(), m_alignment.point, color, m_visibleCharacters,
                                m_footTint};
  // Drawn first, to lie beneath the text. Its alpha is multiplied by the text's, so both fade
  // together.
  if (m_shadow) {
    const Rect box{placement.box.min + m_shadowOffset, placement.box.max + m_shadowOffset};
    const Color shade = m_shadow->WithAlpha(m_shadow->a * color.a);
    painter.Draw(list, Layout(), {box, placement.alignment, shade, m_visibleCharacters});
  }
  painter.Draw(list, Layout(), placement);
}

}  // namespace hm
