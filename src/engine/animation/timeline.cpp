/*
 * Evaluates keyed timelines and periodic waves for single rig values. A timeline finds the two
 * keys around a time and blends them along the later key's curve, while a wave shifts or scales a
 * value it is given. Nothing here keeps state, so equal input gives equal results.
 */
#include "engine/animation/timeline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hm {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// A repeatable number from 0 to 1 for each whole number.
float Scatter(int64_t step) {
  uint64_t bits = static_cast<uint64_t>(step) * 0x9e3779b97f4a7c15;
  bits = (bits ^ (bits >> 31)) * 0xbf58476d1ce4e5b9;
  // The top 16 bits divided by 65535 include both 0 and 1.
  return static_cast<float>(bits >> 48) / 0xffff;
}

float Height(WaveShape shape, double periods) {
  // Rounding down keeps t from 0 to 1 for negative input too: -0.25 gives whole -1 and t 0.75.
  const double whole = std::floor(periods);
  const auto t = static_cast<float>(periods - whole);
  switch (shape) {
    case WaveShape::Sway:
      return std::sin(t * kTurn);
    case WaveShape::Pulse:
      return (1 - std::cos(t * kTurn)) / 2;
    case WaveShape::Flicker: {
      const auto step = static_cast<int64_t>(std::fmod(whole, 1e9));
      // Each period ends on the number the next one starts from, so the flicker has no jumps.
      return std::lerp(Scatter(step), Scatter(step + 1), AlongCurve(KeyCurve::Smooth, t));
    }
    case WaveShape::Drift:
      return t;
  }
  return 0;
}

}  // namespace

float AlongCurve(KeyCurve curve, float t) {
  const float rest = 1 - t;
  switch (curve) {
    case KeyCurve::Smooth:
      return t * t * (3 - 2 * t);
    case KeyCurve::Linear:
      return t;
    case KeyCurve::Step:
      return t < 1 ? 0 : 1;
    case KeyCurve::In:
      return t * t * t;
    case KeyCurve::Out:
      return 1 - rest * rest * rest;
    case KeyCurve::Back:
      // Halfway, rest is 0.5 and the result 1.0875, past the goal; at 1 it is exactly 1.
      return 1 - rest * rest * (2.7f * rest - 1.7f);
  }
  return t;
}

std::optional<float> Timeline::ValueAt(float time) const {
  // The next key is strictly later than `time`, so the division below never meets a zero span.
  // Among keys of equal time the last one wins.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const TimelineKey& key) { return t < key.time; });
  if (next == keys.begin()) return std::nullopt;
  const TimelineKey& last = *(next - 1);
  if (next == keys.end()) return last.value;
  return std::lerp(last.value, next->value,
                   AlongCurve(next->curve, (time - last.time) / (next->time - last.time)));
}

float Wave::Disturb(float value, double time) const {
  const float offset = amount * Height(shape, time / period + phase);
  // With an offset of 0.1, a place of 2 becomes 2.1 but a scale of 2 becomes 2.2.
  return channel.property < RigProperty::ScaleX ? value + offset : value * (1 + offset);
}

}  // namespace hm
