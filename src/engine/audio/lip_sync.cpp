/*
 * Turns a clip's loudness over time into a mouth position. Playing starts a clock that each update
 * advances until the clip's length is reached, and the first request for the mouth decodes the
 * whole clip into one level per window. Later requests only look up the window for the current
 * time.
 */
#include "engine/audio/lip_sync.h"

#include <array>
#include <cmath>
#include <numeric>

#include "engine/engine.h"
#include "engine/scene/fields.h"

namespace hm {
namespace {

// About half a syllable: a shorter window makes the mouth flutter.
constexpr int kWindowsPerSecond = 15;
constexpr std::array kOpeningLevels{0.12f, 0.38f, 0.7f};
// A clip of mere hiss must not be scaled up into speech.
constexpr float kQuietestVoice = 0.02f;

std::vector<float> MeasureLoudness(const AudioClip& clip) {
  const SoundFormat& format = clip.Format();
  const std::unique_ptr<SampleReader> reader = clip.OpenReader();
  // At 44100 Hz a window has 2940 frames, or 5880 stereo samples. The minimum of one frame keeps
  // very low rates from giving an empty window.
  std::vector<float> window(static_cast<size_t>(std::max(format.rate / kWindowsPerSecond, 1)) *
                            format.channels);
  std::vector<float> loudness;
  float loudest = kQuietestVoice;
  while (const size_t samples = reader->Read(window) * format.channels) {
    const float energy = std::inner_product(window.begin(), window.begin() + samples, window.begin(), 0.0f);
    // The root mean square, divided by the samples really read, so a short last window is not
    // understated.
    loudest = std::max(loudest, loudness.emplace_back(std::sqrt(energy / samples)));
  }
  for (float& level : loudness) level /= loudest;
  return loudness;
}

}  // namespace

HM_COMPONENT(LipSync);

void LipSync::Play(std::shared_ptr<const AudioClip> clip) {
  // Listeners hear false for the old clip before true for the new one.
  Stop();
  if (!clip) return;
  m_clip = std::move(clip);
  m_time = 0;
  m_loudness.clear();
  talkStatusChanged(true);
}

void LipSync::Stop() {
  if (!m_clip) return;
  // Cleared before the signal, so handlers already find IsTalking false.
  m_clip.reset();
  talkStatusChanged(false);
}

int LipSync::MouthIndex() {
  if (!m_clip) return 0;
  if (m_loudness.empty()) m_loudness = MeasureLoudness(*m_clip);
  const auto window = static_cast<size_t>(m_time * kWindowsPerSecond);
  if (window >= m_loudness.size()) return 0;
  // Counts the levels reached: 0.5 passes 0.12 and 0.38 and gives 2.
  return static_cast<int>(std::upper_bound(kOpeningLevels.begin(), kOpeningLevels.end(), m_loudness[window]) -
                          kOpeningLevels.begin());
}

void LipSync::Update() {
  if (!m_clip) return;
  m_time += engine().clock().UnscaledDeltaTime();
  if (m_time >= ClipLength()) Stop();
}

}  // namespace hm
