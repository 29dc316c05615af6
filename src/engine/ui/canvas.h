// A canvas is one layer of the interface, as large as the screen wherever its object stands. Below it the
// world is measured in the screen's pixels and local space in those of a 1920x1080 design. Children are drawn
// in order, over their parent. While disabled it neither shows nor catches the pointer.
#pragma once

#include "engine/core/screen.h"
#include "engine/render/draw_layer.h"
#include "engine/ui/element.h"

namespace hm {

// The opacity of everything below it, and whether that answers or even catches the pointer. At an opacity of
// 0 the pointer passes through.
class CanvasGroup final : public Component {
 public:
  void Describe(Fields& fields) override;

  float Alpha() const { return m_alpha; }
  void SetAlpha(float alpha) { m_alpha = Clamp01(alpha); }
  bool Interactable() const { return m_interactable; }
  void SetInteractable(bool interactable) { m_interactable = interactable; }
  bool CatchesPointer() const { return m_catchesPointer; }
  void SetCatchesPointer(bool catches) { m_catchesPointer = catches; }

 private:
  float m_alpha = 1;
  bool m_interactable = true;
  bool m_catchesPointer = true;
};

// Cuts the picture and the hit test of its object, and of all below it, to its rectangle.
class Mask final : public UiElement {};

class Canvas final : public UiElement, public DrawLayer {
 public:
  static constexpr Vec2 kDesignSize{Screen::kDesignSize};
  // The camera depth that a canvas of order 0 is drawn at.
  static constexpr int kAboveCameras = 1000;

  // What is kept of the design's size: all of it at least, its width, its height, or no more than all of it.
  enum class Match { Fit, Width, Height, Cover };

  // What an element inherits from the groups and masks above it.
  struct Context {
    Rect clip;
    float opacity = 1;
    bool catchesPointer = true;
  };

  void Describe(Fields& fields) override;

  int32_t Order() const { return m_order; }
  void SetOrder(int32_t order) { m_order = order; }
  // The screen's pixels to one of the design.
  float Scale() const { return m_scale; }

  void LayOut();
  // The topmost object that catches a pointer at that pixel, or null.
  Object* HitTest(Vec2 screenPoint) const;

  // Calls `visit(UiElement&, const Context&)` for every element that can show, in drawing order.
  void Visit(auto&& visit) const { Visit(Owner(), {.clip = rect().ScreenRect()}, visit); }

  int DrawOrder() const override { return kAboveCameras + m_order; }
  void Draw(DrawList& list) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void MatchScreen();

  // False when nothing below the object can show.
  static bool Enter(const Object& object, Context& context);

  static void Visit(const Object& object, Context context, auto& visit) {
    if (!Enter(object, context)) return;
    if (const auto* const rect = object.GetComponent<RectTransform>()) {
      for (UiElement* element : rect->Elements()) visit(*element, context);
    }
    for (const auto& child : object.Children()) {
      if (child->ActiveSelf() && !child->GetComponent<Canvas>()) Visit(*child, context, visit);
    }
  }

  int32_t m_order = 0;
  Match m_match = Match::Fit;
  float m_scale = 1;
};

}  // namespace hm
