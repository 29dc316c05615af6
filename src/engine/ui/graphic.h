// An element that shows something in a colour: the base of Image and Text.
#pragma once

#include "engine/ui/element.h"

namespace hm {

class Graphic : public UiElement {
 public:
  void Describe(Fields& fields) override;

  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  float Alpha() const { return m_color.a; }
  void SetAlpha(float alpha) { m_color.a = alpha; }

  // For a Look: shows `color` in place of its own, by a weight from 0 to 1.
  void SetOverride(Color color, float weight);
  Color ShownColor() const { return Lerp(m_color, m_override, m_overrideWeight); }

  // A graphic that cannot be seen never catches the pointer.
  void SetCatchesPointer(bool catches) { m_catchesPointer = catches; }
  bool CatchesPointer() const override { return m_catchesPointer && ShownColor().a > 0; }

  void Paint(DrawList& list, float opacity) final;

 protected:
  Graphic(Color color, bool catchesPointer) : m_color(color), m_catchesPointer(catchesPointer) {}

  virtual void PaintIn(DrawList& list, Color color) = 0;

 private:
  Color m_color;
  Color m_override;
  float m_overrideWeight = 0;
  bool m_catchesPointer;
};

}  // namespace hm
