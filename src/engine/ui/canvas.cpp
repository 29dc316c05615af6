/*
 * Fits a canvas to the screen, and walks its objects to draw them and to find what lies under the
 * pointer. Draw and HitTest share one walk, Visit, in which Enter narrows the context at each
 * object, so what is clipped away or faded out cannot be hit either. An object with a canvas of
 * its own ends the walk, since that one is a layer by itself.
 */
#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui_system.h"

namespace hm {

HM_COMPONENT(Canvas);
HM_COMPONENT(CanvasGroup);
HM_COMPONENT(Mask);

void CanvasGroup::Describe(Fields& fields) {
  fields("alpha", m_alpha);
  fields("interactable", m_interactable);
  fields("catches", m_catchesPointer);
  fields.Handler("SetGroupAlpha", this, &CanvasGroup::SetAlpha);
}

void Canvas::Describe(Fields& fields) {
  fields("order", m_order);
  fields("match", m_match, {"fit", "width", "height", "cover"});
}

void Canvas::OnEnable() {
  UiElement::OnEnable();
  // Sized before it joins the layers, so that it is never listed with an old scale.
  MatchScreen();
  engine().graphics().AddLayer(*this);
  engine().ui().Add(*this);
}

void Canvas::OnDisable() {
  engine().ui().Remove(*this);
  engine().graphics().RemoveLayer(*this);
  UiElement::OnDisable();
}

void Canvas::MatchScreen() {
  const Vec2 screen = engine().screen().size;
  const Vec2 ratio = screen / kDesignSize;
  // In the order of Match. A 2560x1080 screen has the ratios 1.33 and 1: Fit takes 1 and lays out
  // 2560x1080 units, Cover takes 1.33 and lays out 1920x810.
  const float scales[] = {std::min(ratio.x, ratio.y), ratio.x, ratio.y, std::max(ratio.x, ratio.y)};
  m_scale = scales[static_cast<size_t>(m_match)];

  transform().SetWorldScale(Vec3(m_scale));
  transform().SetPosition(Vec3(screen * 0.5f, 0));
  rect().SetSize(screen / m_scale);
}

void Canvas::LayOut() {
  MatchScreen();
  rect().LayOutTree();
}

// Visit passes the context by value, so a change here reaches this object and those below it, not
// its siblings. Groups multiply: 0.5 inside 0.5 shows at 0.25.
bool Canvas::Enter(const Object& object, Context& context) {
  if (const auto* const group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
    context.opacity *= group->Alpha();
    context.catchesPointer &= group->CatchesPointer();
  }
  if (const auto* const mask = object.GetComponent<Mask>(); mask && mask->Enabled()) {
    context.clip = context.clip.Intersection(mask->rect().ScreenRect());
  }
  return context.opacity > 0 && !context.clip.Empty();
}

Object* Canvas::HitTest(Vec2 screenPoint) const {
  Object* hit = nullptr;
  Visit([&](const UiElement& element, const Context& context) {
    if (context.catchesPointer && context.clip.Contains(screenPoint) && element.CatchesPointer() &&
        element.rect().Contains(screenPoint)) {
      // No early end: what is visited later is drawn on top, so the last match wins.
      hit = &element.Owner();
    }
  });
  return hit;
}

void Canvas::Draw(DrawList& list) {
  const Rect screen = rect().ScreenRect();
  Visit([&](UiElement& element, const Context& context) {
    // Depth means nothing here, and would be clipped.
    Mat4 flat = element.transform().WorldMatrix();
    for (int column = 0; column < 4; ++column) flat[column].z = 0;
    list.SetTransform(flat);

    // Masks only ever shrink the clip, so one equal to the screen needs no push.
    const bool masked = context.clip != screen;
    if (masked) list.PushClip(context.clip);
    element.Paint(list, context.opacity);
    if (masked) list.PopClip();
  });
}

}  // namespace hm
