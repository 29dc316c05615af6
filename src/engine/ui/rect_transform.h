// The rectangle of an object under a canvas, <Rect> in templates. It hangs from anchors in its parent's
// rectangle, and the object's position is its pivot, so moving the transform moves it too. y is up.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/geometry.h"

namespace hm {

class UiElement;

class RectTransform final : public Component {
 public:
  enum class Fit { None, Width, Height, Both };

  // Where a layout group puts it on one axis, in the group's space.
  struct Slot {
    float start = 0, length = 0;
  };

  void Describe(Fields& fields) override;

  const Anchors& GetAnchors() const { return m_anchors; }
  void SetAnchors(const Anchors& anchors);
  Vec2 Pivot() const { return m_pivot; }
  void SetPivot(Vec2 pivot);
  // Of the pivot, from the anchors.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // The distance of each edge from the anchors, inwards.
  Insets Margins() const;
  void SetMargins(const Insets& margins);

  // These follow a setter at once, and a change of the parent or the content at the next layout.
  Vec2 Size() const { return m_rect.Size(); }
  const Rect& LocalRect() const { return m_rect; }
  // In pixels; the upright box around it when it is turned.
  Rect ScreenRect() const { return BoundsAfter(transform().WorldMatrix(), m_rect); }
  bool Contains(Vec2 screenPoint) const { return m_rect.Contains(ToLocal(screenPoint)); }
  Vec2 ToLocal(Vec2 screenPoint) const;

  void SetSize(Vec2 size);
  // Lays out its whole canvas now rather than at the end of the frame.
  void LayOutNow();

  // The rest is for the toolkit.
  const std::vector<UiElement*>& Elements() const { return m_elements; }
  bool Fits(int axis) const { return m_fit == Fit::Both || m_fit == (axis == kX ? Fit::Width : Fit::Height); }
  // Its own size where it has one, else its content's.
  float PreferredLength(int axis);
  bool HasOwnLength(int axis) const { return Fits(axis) || OwnLength(axis) > 0; }
  void SetSlot(int axis, Slot slot) { m_slots[axis] = slot; }
  // Lays out this rectangle and all below it.
  void LayOutTree();

 private:
  friend class UiElement;

  void Awake() override { Place(); }

  bool Stretched(int axis) const { return m_anchors.min[axis] != m_anchors.max[axis]; }
  float OwnLength(int axis) const { return Stretched(axis) ? 0 : m_size[axis]; }
  float ContentLength(int axis);
  Rect ParentRect() const;
  void Place();
  void Place(int axis, const Rect& parent);
  void LayOut(int axis, const Rect& parent);
  static void LayOutChildren(Object& object, int axis, const Rect& area, bool arranged);

  Anchors m_anchors;
  Vec2 m_pivot{0.5f};
  Vec2 m_size{0};  // beyond the span of the anchors
  Vec2 m_anchored{0};
  Fit m_fit = Fit::None;

  std::array<std::optional<Slot>, 2> m_slots;
  Vec2 m_fitted{0};
  // The local position it last gave the object: any difference is someone else's move.
  Vec2 m_placed{0};
  Rect m_rect;
  std::vector<UiElement*> m_elements;
};

}  // namespace hm
