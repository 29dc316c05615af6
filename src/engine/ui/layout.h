// Layout groups, which place the active children of their object: <Row>, <Column> and <Grid>.
#pragma once

#include "engine/ui/element.h"

namespace hm {

// How a child takes part in its parent's group.
class LayoutElement final : public Component {
 public:
  void Describe(Fields& fields) override;

  bool Ignored() const { return m_ignored; }
  // Its share of the room left over along a row or column.
  float Flex() const { return m_flex; }
  // Holds a length that follows the content to the largest size allowed.
  float Limit(int axis, float length) const {
    return m_max[axis] > 0 ? std::min(length, m_max[axis]) : length;
  }

 private:
  bool m_ignored = false;
  float m_flex = 0;
  Vec2 m_max{0};
};

class LayoutGroup : public UiElement {
 public:
  void Describe(Fields& fields) override;

  const Insets& Padding() const { return m_padding; }
  void SetPadding(const Insets& padding) { m_padding = padding; }
  // Where the children sit in the room they do not fill, like a pivot.
  void SetAlignment(Vec2 alignment) { m_alignment.point = alignment; }

  bool ArrangesChildren() const override { return true; }

 protected:
  // The children it places; good until the next call.
  const std::vector<RectTransform*>& Members();
  float Room(int axis) const { return rect().Size()[axis] - m_padding.Sum()[axis]; }
  float Spacing(int axis) const { return m_spacing[axis]; }
  float Gaps(int axis, size_t count) const { return count > 1 ? m_spacing[axis] * (count - 1) : 0; }
  // Offsets count from the left or from the top, as one reads. This is the first of a block `length` long.
  float AlignedOffset(int axis, float length) const;
  void Put(RectTransform& member, int axis, float offset, float length) const;

 private:
  Insets m_padding;
  Vec2 m_spacing{0};
  Alignment m_alignment{{0, 1}};
  std::vector<RectTransform*> m_members;
};

// A child keeps a size that it has. Where its size is 0, it takes its content's along the line and fills the
// line across.
class LineLayout : public LayoutGroup {
 public:
  float Measure(int axis) override;
  void Arrange(int axis) override;

 protected:
  explicit LineLayout(int along) : m_along(along) {}

 private:
  void ArrangeAlong();

  int m_along;
  std::vector<float> m_lengths;
};

class RowLayout final : public LineLayout {
 public:
  RowLayout() : LineLayout(kX) {}
};

class ColumnLayout final : public LineLayout {
 public:
  ColumnLayout() : LineLayout(kY) {}
};

// Equal cells, row by row. Without a number of columns, as many as fit.
class GridLayout final : public LayoutGroup {
 public:
  void Describe(Fields& fields) override;
  float Measure(int axis) override;
  void Arrange(int axis) override;

 private:
  size_t Columns() const;
  float Extent(int axis, size_t members) const;

  Vec2 m_cell{100};
  int32_t m_columns = 0;
};

}  // namespace hm
