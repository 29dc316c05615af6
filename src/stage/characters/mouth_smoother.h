// Calms a jittery run of lip-sync indices: every seventh of a second they vote for a target, and the mouth
// walks there one shape at a time.
#pragma once

#include <array>
#include <optional>

namespace hm {

class MouthSmoother {
 public:
  static constexpr float MOUTH_UPDATE_RATE = 1.0f / 7;
  static constexpr float MOUTH_FRAME_UPDATE_RATE = 1.0f / 60;

  // Takes the `sample` of a frame of `seconds`, and answers the index to show after `shown`.
  int Next(int shown, int sample, float seconds);

 private:
  static constexpr float kOverdue = 100;

  int StepFrom(int shown) const;

  std::optional<int> m_targetMouthIndex;
  float m_mouthControlTimer = kOverdue;
  float m_mouthControlUpdateTimer = kOverdue;
  std::array<int, 4> m_votes{};
};

}  // namespace hm
