// Moves content that is larger than its parent, the viewport, by dragging, flicking, the wheel or a scroll
// bar. The viewport usually has a Mask.
#pragma once

#include "engine/ui/control.h"

namespace hm {

class ScrollRect;

// The bar of the nearest ScrollRect above it; it runs along its longer side.
class Scrollbar final : public Control {
 public:
  void Describe(Fields& fields) override;

 private:
  friend class ScrollRect;

  void OnPointerDown() override;
  bool BeginDrag(Vec2) override { return Interactable(); }
  void OnDrag() override;

  int Axis() const { return rect().Size().x > rect().Size().y ? kX : kY; }
  // The pointer along the bar, from 0 to 1.
  float PointerFraction() const;
  void Follow(const ScrollRect& scroll);

  Ref<RectTransform> m_handle;
  float m_start = 0, m_length = 1;
  float m_grip = 0;
};

class ScrollRect : public PointerHandler {
 public:
  void Describe(Fields& fields) override;

  RectTransform& Content() const { return *m_content; }
  RectTransform& Viewport() const;

  // From 0, with the content's left or bottom edge in view, to 1. Setting it allows for content just added.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(int axis, float position);
  // Brings the top left corner into view.
  void ScrollToStart();

  void OnLaidOut() override;

  // The normalised position has changed.
  Signal<> onScroll;

 private:
  friend class Scrollbar;

  void Update() override;
  bool BeginDrag(Vec2 travel) override;
  void OnDrag() override;
  void OnDragEnd() override { m_dragging = false; }
  bool OnWheel(float notches) override;
  void OnDisable() override;

  // How far the content can move; 0 on an axis that does not scroll.
  Vec2 Slack() const;
  // How much of the content lies beyond the viewport's left and bottom.
  Vec2 Offset() const;
  void SetOffset(Vec2 offset);

  Ref<RectTransform> m_content;
  Ref<Scrollbar> m_bar;
  bool m_horizontal = false;
  bool m_vertical = true;

  bool m_dragging = false;
  Vec2 m_lastPointer{0};
  Vec2 m_velocity{0};
  Vec2 m_reported{0};
};

}  // namespace hm
