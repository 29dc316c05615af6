/*
 * Blends a graphic's own colour with its override and, unless the result is wholly clear, passes
 * it to PaintIn, dimmed by the groups' opacity.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/fields.h"

namespace hm {

void Graphic::Describe(Fields& fields) {
  fields("color", m_color);
  fields("catches", m_catchesPointer);
  fields.Handler("SetAlpha", this, &Graphic::SetAlpha);
}

void Graphic::SetOverride(Color color, float weight) {
  m_override = color;
  m_overrideWeight = weight;
}

void Graphic::Paint(DrawList& list, float opacity) {
  const Color color = ShownColor();
  if (color.a > 0) PaintIn(list, color.WithAlpha(color.a * opacity));
}

}  // namespace hm
