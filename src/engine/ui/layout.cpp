/*
 * Measures and places the children of rows, columns and grids, one axis per call. Measure tells a
 * RectTransform how long the content would like to be; Arrange hands each member a slot through
 * Put, which the member applies when it is laid out itself. Both start from Members, which refills
 * one shared list. Widths must be arranged before heights are measured, since a grid derives its
 * rows from its width.
 */
#include "engine/ui/layout.h"

#include "engine/scene/fields.h"

namespace hm {
namespace {

float FlexOf(const RectTransform& member) {
  const auto* const element = member.Owner().GetComponent<LayoutElement>();
  return element ? element->Flex() : 0;
}

}  // namespace

HM_COMPONENT(LayoutElement);
HM_COMPONENT_AS(RowLayout, "Row");
HM_COMPONENT_AS(ColumnLayout, "Column");
HM_COMPONENT_AS(GridLayout, "Grid");

void LayoutElement::Describe(Fields& fields) {
  fields("ignore", m_ignored);
  fields("flex", m_flex);
  fields("max", m_max);
}

void LayoutGroup::Describe(Fields& fields) {
  fields("padding", m_padding);
  fields("spacing", m_spacing);
  fields("align", m_alignment);
}

const std::vector<RectTransform*>& LayoutGroup::Members() {
  m_members.clear();
  for (const auto& child : Owner().Children()) {
    auto* const member = child->ActiveSelf() ? child->GetComponent<RectTransform>() : nullptr;
    const auto* const element = child->GetComponent<LayoutElement>();
    // Inactive children, those without a RectTransform and those marked as ignored take up neither
    // room nor a gap.
    if (member && !(element && element->Ignored())) m_members.push_back(member);
  }
  return m_members;
}

float LayoutGroup::AlignedOffset(int axis, float length) const {
  // An alignment of y = 1 is the top and gives offset 0. A block longer than the room gets a
  // negative offset unless it is aligned to the start: 400 in 300, centred, begins at -50 and
  // sticks out equally on both sides.
  return (Room(axis) - length) * (axis == kX ? m_alignment.point.x : 1 - m_alignment.point.y);
}

void LayoutGroup::Put(RectTransform& member, int axis, float offset, float length) const {
  const Rect area = m_padding.Inside(rect().LocalRect());
  // y is up but offsets count from the top: with the area's top at 200, offset 30 and length 50
  // start at 120.
  member.SetSlot(axis, {axis == kX ? area.min.x + offset : area.max.y - offset - length, length});
}

float LineLayout::Measure(int axis) {
  const auto& members = Members();
  float length = axis == m_along ? Gaps(axis, members.size()) : 0;
  for (RectTransform* member : members) {
    // Flexible children count with their full preferred length here, although ArrangeAlong starts
    // them from 0.
    const float own = member->PreferredLength(axis);
    length = axis == m_along ? length + own : std::max(length, own);
  }
  return length + Padding().Sum()[axis];
}

void LineLayout::Arrange(int axis) {
  if (axis == m_along) return ArrangeAlong();
  for (RectTransform* member : Members()) {
    // Across the line, a child without a length of its own fills the room. One that fits its
    // content is cut to the room, but a fixed size may stick out.
    float length = member->HasOwnLength(axis) ? member->PreferredLength(axis) : Room(axis);
    if (member->Fits(axis)) length = std::min(length, Room(axis));
    Put(*member, axis, AlignedOffset(axis, length), length);
  }
}

// A flexible child starts from nothing, so that long content wraps or shrinks rather than pushes others out.
void LineLayout::ArrangeAlong() {
  const auto& members = Members();
  float taken = Gaps(m_along, members.size()), flex = 0;
  m_lengths.clear();
  for (RectTransform* member : members) {
    flex += FlexOf(*member);
    taken += m_lengths.emplace_back(FlexOf(*member) > 0 ? 0 : member->PreferredLength(m_along));
  }
  // With room for 410, gaps of 10, a fixed child of 90 and flexes of 1 and 2, 110 is taken and the
  // share is 100, so the flexible ones get 100 and 200. When nothing is left over they get 0.
  const float share = flex > 0 ? std::max(0.0f, Room(m_along) - taken) / flex : 0;
  float offset = AlignedOffset(m_along, taken + share * flex);
  for (size_t i = 0; i < members.size(); ++i) {
    const float length = m_lengths[i] + share * FlexOf(*members[i]);
    Put(*members[i], m_along, offset, length);
    offset += length + Spacing(m_along);
  }
}

void GridLayout::Describe(Fields& fields) {
  LayoutGroup::Describe(fields);
  if (fields("cell", m_cell) && std::min(m_cell.x, m_cell.y) <= 0) fields.Fail("must be larger than 0");
  fields("columns", m_columns);
}

size_t GridLayout::Columns() const {
  if (m_columns > 0) return m_columns;
  // Each column but the last brings a gap, hence the spacing added to the room: 320 wide with
  // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.01 keeps rounding from losing that
  // third column, and at least 1 keeps Extent and Arrange from dividing by 0.
  return std::max(1, static_cast<int>((Room(kX) + Spacing(kX) + 0.01f) / (m_cell.x + Spacing(kX))));
}

float GridLayout::Extent(int axis, size_t members) const {
  const size_t columns = Columns();
  // Rounds up, so 7 members in 3 columns need 3 rows.
  const size_t cells = axis == kX ? columns : (members + columns - 1) / columns;
  return m_cell[axis] * cells + Gaps(axis, cells);
}

float GridLayout::Measure(int axis) { return Extent(axis, Members().size()) + Padding().Sum()[axis]; }

void GridLayout::Arrange(int axis) {
  const auto& members = Members();
  const size_t columns = Columns();
  const float first = AlignedOffset(axis, Extent(axis, members.size()));
  for (size_t i = 0; i < members.size(); ++i) {
    const size_t cell = axis == kX ? i % columns : i / columns;
    Put(*members[i], axis, first + cell * (m_cell[axis] + Spacing(axis)), m_cell[axis]);
  }
}

}  // namespace hm
