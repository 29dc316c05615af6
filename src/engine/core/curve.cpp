/*
 * Sorts the keys once, then blends between the two around the asked time with a cubic whose
 * tangents come from Slope. The constructor keeps times strictly increasing, so no division by a
 * time span meets zero.
 */
#include "engine/core/curve.h"

#include <algorithm>

namespace hm {

Curve::Curve(const std::vector<Key>& keys) {
  for (const Key& key : keys) {
    const auto place = std::ranges::lower_bound(m_keys, key.time, {}, &Key::time);
    if (place == m_keys.end() || place->time != key.time) m_keys.insert(place, key);
  }
}

// The harmonic mean of the neighbouring slopes, level at a turning point: the curve never overshoots a key.
float Curve::Slope(size_t key) const {
  if (key == 0 || key + 1 == m_keys.size()) return 0;
  const auto slopeFrom = [this](size_t i) {
    return (m_keys[i + 1].value - m_keys[i].value) / (m_keys[i + 1].time - m_keys[i].time);
  };
  const float before = slopeFrom(key - 1);
  const float after = slopeFrom(key);
  // Slopes 1 and 3 give 1.5. A flat or opposite pair gives 0 and never reaches the divisions.
  return before * after > 0 ? 2 / (1 / before + 1 / after) : 0;
}

float Curve::Evaluate(float time) const {
  if (m_keys.empty()) return 0;
  const size_t next = std::ranges::upper_bound(m_keys, time, {}, &Key::time) - m_keys.begin();
  if (next == 0) return m_keys.front().value;
  if (next == m_keys.size()) return m_keys.back().value;

  const Key& from = m_keys[next - 1];
  const Key& to = m_keys[next];
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  const float u = 1 - t;
  // Between level keys (0, 0) and (2, 10), time 1 gives 5.
  return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
         span * t * u * (Slope(next - 1) * u - Slope(next) * t);
}

}  // namespace hm
