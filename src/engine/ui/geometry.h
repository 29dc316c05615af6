// The measures of the interface that templates write by name or in short.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace hm {

// An axis indexes a vector.
inline constexpr int kX = 0, kY = 1;

// A point of a rectangle, from (0, 0) at its bottom left to (1, 1): "top-left", "center", or two numbers.
struct Alignment {
  Vec2 point{0.5f};
};

// The part of its parent that a rectangle hangs from: an alignment, "fill", "fill-top", or four numbers.
struct Anchors {
  Vec2 min{0}, max{1};
};

// A distance from each edge: one number for all, "x y", or "left top right bottom".
struct Insets {
  Vec2 min{0};  // left and bottom
  Vec2 max{0};  // right and top

  Vec2 Sum() const { return min + max; }
  Rect Inside(const Rect& rect) const { return {rect.min + min, rect.max - max}; }
};

bool ParseValue(std::string_view text, Alignment& value);
bool ParseValue(std::string_view text, Anchors& value);
bool ParseValue(std::string_view text, Insets& value);

// The upright box around `rect` after `transform`.
Rect BoundsAfter(const Mat4& transform, const Rect& rect);

}  // namespace hm
