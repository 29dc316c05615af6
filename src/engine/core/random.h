// The game's source of chance: the same seed gives the same numbers with every compiler and library.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace hm {

class Random {
 public:
  explicit Random(uint64_t seed) : m_state(seed) {}

  // SplitMix64.
  uint64_t Bits() {
    uint64_t z = m_state += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }

  // From 0 up to 1.
  float Value() { return static_cast<float>(Bits() >> 40) * 0x1p-24f; }

  float Range(float from, float to) { return from + (to - from) * Value(); }

  // From `first` up to but not including `end`; `first` when there is no such number.
  int32_t Range(int32_t first, int32_t end) {
    if (end <= first) return first;
    return static_cast<int32_t>(first + static_cast<int64_t>(Bits() % (int64_t{end} - first)));
  }

  Vec3 InsideUnitSphere() {
    while (true) {
      const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
      if (glm::dot(point, point) <= 1) return point;
    }
  }

 private:
  uint64_t m_state;
};

}  // namespace hm
