// A value over time, through keys joined by smooth tangents and level at both ends.
#pragma once

#include <cstddef>
#include <vector>

namespace hm {

class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
  };

  Curve() = default;
  // Keys may come in any order; of two at the same time the first is kept.
  explicit Curve(const std::vector<Key>& keys);

  // Holds the end values outside the keys; 0 without keys.
  float Evaluate(float time) const;

  bool Empty() const { return m_keys.empty(); }
  float EndTime() const { return m_keys.empty() ? 0 : m_keys.back().time; }

 private:
  float Slope(size_t key) const;

  std::vector<Key> m_keys;
};

}  // namespace hm
