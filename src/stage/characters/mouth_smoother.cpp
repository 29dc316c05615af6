/*
 * Counts weighted votes for the samples and steps the shown index towards the winner; both timers
 * start overdue, so the first call already settles a target.
 */
#include "stage/characters/mouth_smoother.h"

#include <algorithm>

namespace hm {
namespace {

// A shut and a wide mouth are what the eye notices.
constexpr std::array kVoteWeights{3, 2, 2, 3};

}  // namespace

int MouthSmoother::Next(int shown, int sample, float seconds) {
  m_mouthControlUpdateTimer += seconds;
  if (m_mouthControlUpdateTimer > MOUTH_FRAME_UPDATE_RATE) {
    m_mouthControlUpdateTimer = 0;
    shown = StepFrom(shown);
  }
  if (sample >= 0 && sample < std::ssize(m_votes)) m_votes[sample] += kVoteWeights[sample];

  m_mouthControlTimer += seconds;
  if (m_mouthControlTimer < MOUTH_UPDATE_RATE) return shown;
  m_mouthControlTimer = 0;
  auto winner = std::max_element(m_votes.begin(), m_votes.end());
  // On a tie the last index wins: votes of 6, 0, 0, 6 give 3, not 0.
  if (m_votes.back() == *winner) winner = m_votes.end() - 1;
  m_targetMouthIndex = static_cast<int>(winner - m_votes.begin());
  m_votes = {};
  return StepFrom(shown);
}

int MouthSmoother::StepFrom(int shown) const {
  // Without a target the mouth stays; from 0 towards 3 it goes to 1.
  return std::clamp(m_targetMouthIndex.value_or(shown), shown - 1, shown + 1);
}

}  // namespace hm
