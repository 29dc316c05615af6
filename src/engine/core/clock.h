// The frame clock and the date. Whoever runs the engine owns it and advances it before each frame.
#pragma once

#include <algorithm>
#include <cstdint>

namespace hm {

class Clock {
 public:
  static constexpr float kFixedStep = 0.02f;
  // A longer hitch counts as this much game time, so that a stall does not play a scene out unseen.
  static constexpr double kLongestFrame = 1.0 / 3;

  explicit Clock(double unixTime) : m_unixTime(unixTime) {}

  void Advance(double realSeconds) {
    ++m_frame;
    m_realTime += realSeconds;
    m_unixTime += realSeconds;
    m_unscaledDelta = std::min(realSeconds, kLongestFrame);
    m_delta = m_unscaledDelta * m_timeScale;
    m_time += m_delta;
  }

  // Game seconds since the start, and the length of this frame; both follow the time scale.
  double Time() const { return m_time; }
  float DeltaTime() const { return static_cast<float>(m_delta); }

  double RealTime() const { return m_realTime; }
  float UnscaledDeltaTime() const { return static_cast<float>(m_unscaledDelta); }
  uint64_t Frame() const { return m_frame; }

  float TimeScale() const { return m_timeScale; }
  void SetTimeScale(float scale) { m_timeScale = scale; }

  // Seconds since 1970, UTC.
  double UnixTime() const { return m_unixTime; }
  void SetUnixTime(double unixTime) { m_unixTime = unixTime; }

 private:
  double m_time = 0;
  double m_delta = 0;
  double m_realTime = 0;
  double m_unscaledDelta = 0;
  double m_unixTime;
  uint64_t m_frame = 0;
  float m_timeScale = 1;
};

}  // namespace hm
