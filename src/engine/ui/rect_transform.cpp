/*
 * Turns anchors, pivot, size and content into a local rectangle and the object's position.
 * LayOutTree walks down the tree once for widths and once for heights. On each walk a rectangle
 * measures its content if it fits it, places itself, lets its elements give slots to the children,
 * and only then lays those out. Setters call Place at once for this rectangle alone, so the ones
 * below it adapt at the next layout.
 */
#include "engine/ui/rect_transform.h"

#include <limits>

#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace hm {

HM_COMPONENT_AS(RectTransform, "Rect");

void RectTransform::Describe(Fields& fields) {
  if (!fields.Reading()) return;
  // A given size makes the anchors a single point in the middle, unless `anchor` then says
  // otherwise.
  if (fields("size", m_size)) m_anchors = {Vec2(0.5f), Vec2(0.5f)};
  fields("anchor", m_anchors);
  m_pivot = fields.Get<Alignment>("pivot").value_or(Alignment{(m_anchors.min + m_anchors.max) * 0.5f}).point;
  fields("position", m_anchored);
  fields("fit", m_fit, {"none", "width", "height", "both"});

  const Insets margins = fields.Get<Insets>("margin").value_or(Insets{});
  for (const int axis : {kX, kY}) {
    if (!Stretched(axis)) continue;
    // Margins become a negative size. With 10 on the left, 30 on the right and a central pivot,
    // the size is -40 and the pivot shifts by 10 - 20 = -10; in a parent 200 wide that leaves 160,
    // from 10 to 170.
    m_size[axis] = -margins.Sum()[axis];
    m_anchored[axis] += margins.min[axis] + m_size[axis] * m_pivot[axis];
  }
  m_placed = transform().LocalPosition();
  // The transform's own position is added as a further offset. Noting it in m_placed keeps Place
  // from taking it for a later move.
  m_anchored += m_placed;
}

void RectTransform::SetAnchors(const Anchors& anchors) {
  m_anchors = anchors;
  Place();
}

void RectTransform::SetPivot(Vec2 pivot) {
  m_pivot = pivot;
  Place();
}

Vec2 RectTransform::AnchoredPosition() const {
  // Includes any move of the transform since the last Place, which m_anchored does not know of
  // yet.
  return m_anchored + (Vec2(transform().LocalPosition()) - m_placed);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  m_anchored = position;
  // Must come before Place, which would otherwise see a pending move and overwrite the new
  // m_anchored with the old position.
  m_placed = transform().LocalPosition();
  Place();
}

Insets RectTransform::Margins() const {
  const Vec2 low = AnchoredPosition() - m_size * m_pivot;
  return {low, -(low + m_size)};
}

void RectTransform::SetMargins(const Insets& margins) {
  m_size = -margins.Sum();
  SetAnchoredPosition(margins.min + m_size * m_pivot);
}

Vec2 RectTransform::ToLocal(Vec2 screenPoint) const {
  // Only the plane counts, so that no z scale or depth can spoil it.
  const Mat4& world = transform().WorldMatrix();
  const Vec2 x(world[0]), y(world[1]), offset = screenPoint - Vec2(world[3]);
  // The determinant of the 2D part of the matrix. It is 0 when the object is scaled flat; the
  // point is then put so far away that no ordinary rectangle contains it.
  const float area = x.x * y.y - x.y * y.x;
  if (area == 0) return Vec2(std::numeric_limits<float>::max());
  return Vec2(offset.x * y.y - offset.y * y.x, offset.y * x.x - offset.x * x.y) / area;
}

void RectTransform::SetSize(Vec2 size) {
  // m_size counts beyond the anchors' span: 150 wide across a whole parent of 200 is stored as
  // -50.
  m_size = size - ParentRect().Size() * (m_anchors.max - m_anchors.min);
  Place();
}

void RectTransform::LayOutNow() {
  Canvas* const canvas = Owner().GetComponentInParent<Canvas>();
  (canvas ? canvas->rect() : *this).LayOutTree();
}

float RectTransform::PreferredLength(int axis) {
  const float own = OwnLength(axis);
  if (own > 0 && !Fits(axis)) return own;
  // When fitting, its own size is only the least it takes, and the limit is applied last.
  const float wanted = std::max(own, ContentLength(axis));
  const auto* const limits = Owner().GetComponent<LayoutElement>();
  return limits ? limits->Limit(axis, wanted) : wanted;
}

float RectTransform::ContentLength(int axis) {
  float length = 0;
  for (UiElement* element : m_elements) {
    length = std::max(length, element->Measure(axis));
    // A layout group speaks for all the children, so they are not measured again below.
    if (element->ArrangesChildren()) return length;
  }
  for (const auto& child : Owner().Children()) {
    auto* const rect = child->ActiveSelf() ? child->GetComponent<RectTransform>() : nullptr;
    if (!rect || !rect->Stretched(axis)) continue;
    const float inner = rect->PreferredLength(axis);
    // Adds the child's margins back: 100 of content with a size of -40 needs 140. An empty child
    // adds nothing, not even its margins.
    if (inner > 0) length = std::max(length, inner - rect->m_size[axis]);
  }
  return length;
}

Rect RectTransform::ParentRect() const {
  // The search begins at the parent, so objects without a rectangle in between are passed over.
  const auto* const parent =
      Owner().Parent() ? Owner().Parent()->GetComponentInParent<RectTransform>() : nullptr;
  return parent ? parent->m_rect : Rect{};
}

void RectTransform::Place() {
  const Rect parent = ParentRect();
  for (const int axis : {kX, kY}) Place(axis, parent);
}

void RectTransform::Place(int axis, const Rect& parent) {
  const float span = parent.Size()[axis] * (m_anchors.max[axis] - m_anchors.min[axis]);
  const float anchor = parent.min[axis] + parent.Size()[axis] * m_anchors.min[axis] + span * m_pivot[axis];
  // m_fitted is 0 until the content has been measured, and then keeps the rectangle from being
  // shorter than that.
  float length = std::max(span + m_size[axis], m_fitted[axis]);

  Vec3 position = transform().LocalPosition();
  if (const auto& slot = m_slots[axis]) {
    length = slot->length;
    position[axis] = slot->start + length * m_pivot[axis];
  }
  // A slot or somebody else's move decides the position, and m_anchored is worked out backwards
  // from it, so the move survives later layouts. Otherwise the position follows the anchors, as
  // when the parent has changed its size.
  if (m_slots[axis] || position[axis] != m_placed[axis]) {
    m_anchored[axis] = position[axis] - anchor;
  } else {
    position[axis] = anchor + m_anchored[axis];
  }
  transform().SetLocalPosition(position);
  m_placed[axis] = position[axis];
  // The pivot is the origin of the rectangle: 100 long with a pivot of 0.25 reaches from -25 to
  // 75.
  m_rect.min[axis] = -length * m_pivot[axis];
  m_rect.max[axis] = m_rect.min[axis] + length;
}

// All widths come first, because the height of a text depends on its width.
void RectTransform::LayOutTree() {
  const Rect parent = ParentRect();
  for (const int axis : {kX, kY}) LayOut(axis, parent);
}

void RectTransform::LayOut(int axis, const Rect& parent) {
  // Has to precede Place, which uses the result. In a slot the group has already decided the
  // length.
  if (Fits(axis) && !m_slots[axis]) m_fitted[axis] = PreferredLength(axis);
  Place(axis, parent);
  for (UiElement* element : m_elements) element->Arrange(axis);
  LayOutChildren(Owner(), axis, m_rect, std::ranges::any_of(m_elements, &UiElement::ArrangesChildren));
  // Elements hear OnLaidOut after the second walk only, when both axes are final and everything
  // below has been laid out.
  if (axis == kX) return;
  for (UiElement* element : m_elements) element->OnLaidOut();
}

void RectTransform::LayOutChildren(Object& object, int axis, const Rect& area, bool arranged) {
  for (const auto& child : object.Children()) {
    if (!child->ActiveSelf() || child->GetComponent<Canvas>()) continue;
    if (auto* const rect = child->GetComponent<RectTransform>()) {
      // Without a group, a slot left from an earlier one would still override the anchors.
      if (!arranged) rect->m_slots[axis].reset();
      rect->LayOut(axis, area);
    } else {
      // An object without a rectangle hands its parent's area on. Its children are no members of
      // the group, hence false.
      LayOutChildren(*child, axis, area, false);
    }
  }
}

}  // namespace hm
