// How one value of a rig changes over time: along keys, or as an endless wave.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

namespace hm {

// A bone's values come first. Its colour also tints everything that hangs from it.
enum class RigProperty : uint8_t {
  X,
  Y,
  Rotation,
  Shear,
  ScaleX,
  ScaleY,
  Red,
  Green,
  Blue,
  Alpha,
  SlotAlpha,
  Attachment,  // an index into the slot's attachment names; -1 shows nothing
};
inline constexpr int kBonePropertyCount = static_cast<int>(RigProperty::SlotAlpha);

// One property of one bone or slot.
struct RigChannel {
  RigProperty property = RigProperty::X;
  int target = 0;

  bool OfBone() const { return property < RigProperty::SlotAlpha; }
  auto operator<=>(const RigChannel&) const = default;
};

enum class KeyCurve : uint8_t { Smooth, Linear, Step, In, Out, Back };

// How far along a curve is at `t`, both from 0 to 1. `Back` overshoots before it settles.
float AlongCurve(KeyCurve curve, float t);

struct TimelineKey {
  float time = 0;
  float value = 0;
  KeyCurve curve = KeyCurve::Smooth;  // of the way from the key before
};

struct Timeline {
  RigChannel channel;
  std::vector<TimelineKey> keys;  // in order of time

  // Nothing before the first key, so that what lies beneath shows; the last value after the last.
  std::optional<float> ValueAt(float time) const;
};

// Sway runs from -amount to amount; the others from 0 to amount: softly, at random, or as a ramp.
enum class WaveShape : uint8_t { Sway, Pulse, Flicker, Drift };

struct Wave {
  RigChannel channel;
  WaveShape shape = WaveShape::Sway;
  float amount = 0;
  float period = 1;
  float phase = 0;  // in periods

  // `value` moved by the wave: places and angles are added to, sizes and colours changed in proportion.
  float Disturb(float value, double time) const;
};

}  // namespace hm
