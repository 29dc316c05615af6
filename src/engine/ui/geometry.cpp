/*
 * Reads alignments, anchors and insets from a template's text, by name or by numbers, and computes
 * the upright bounds of a transformed rectangle. A parser that returns true has filled its value.
 */
#include "engine/ui/geometry.h"

#include <glm/common.hpp>

#include "engine/scene/fields.h"

namespace hm {
namespace {

constexpr std::pair<std::string_view, Vec2> kPoints[] = {
    {"top-left", {0, 1}},    {"top", {0.5f, 1}},       {"top-right", {1, 1}},
    {"left", {0, 0.5f}},     {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
    {"bottom-left", {0, 0}}, {"bottom", {0.5f, 0}},    {"bottom-right", {1, 0}},
};

constexpr std::pair<std::string_view, Anchors> kStretches[] = {
    {"fill", {{0, 0}, {1, 1}}},         {"fill-top", {{0, 1}, {1, 1}}},   {"fill-bottom", {{0, 0}, {1, 0}}},
    {"fill-left", {{0, 0}, {0, 1}}},    {"fill-right", {{1, 0}, {1, 1}}}, {"fill-x", {{0, 0.5f}, {1, 0.5f}}},
    {"fill-y", {{0.5f, 0}, {0.5f, 1}}},
};

// Names must match exactly; without a match the value is left as it was.
bool LookUp(const auto& table, std::string_view text, auto& value) {
  for (const auto& [name, named] : table) {
    if (name != text) continue;
    value = named;
    return true;
  }
  return false;
}

}  // namespace

bool ParseValue(std::string_view text, Alignment& value) {
  return LookUp(kPoints, text, value.point) || ParseValue(text, value.point);
}

bool ParseValue(std::string_view text, Anchors& value) {
  if (Alignment single; ParseValue(text, single)) {
    // A single point makes both corners equal, so the anchors span nothing.
    value = {single.point, single.point};
  } else if (Vec4 numbers; ParseValue(text, numbers)) {
    value = {{numbers.x, numbers.y}, {numbers.z, numbers.w}};
  } else {
    return LookUp(kStretches, text, value);
  }
  return true;
}

bool ParseValue(std::string_view text, Insets& value) {
  if (Vec2 both; ParseValue(text, both)) {
    value = {both, both};
  } else if (Vec4 edges; ParseValue(text, edges)) {
    // Written left, top, right, bottom but kept as corners: "1 2 3 4" gives a min of (1, 4) and a
    // max of (3, 2).
    value = {{edges.x, edges.w}, {edges.z, edges.y}};
  } else {
    return false;
  }
  return true;
}

Rect BoundsAfter(const Mat4& transform, const Rect& rect) {
  const Vec2 center(transform * Vec4(rect.Center(), 0, 1));
  const Vec2 half = rect.Size() * 0.5f;
  // Each axis adds its reach whatever its sign. A 4x2 rectangle after a quarter turn reaches (0,
  // 2) + (1, 0) = (1, 2), so its box is 2x4.
  const Vec2 reach = glm::abs(Vec2(transform[0]) * half.x) + glm::abs(Vec2(transform[1]) * half.y);
  return {center - reach, center + reach};
}

}  // namespace hm
