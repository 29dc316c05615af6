/*
 * Keeps the playbacks in order of priority and moves them on once a frame. Advance first gives the
 * most important ones a stream on the device, then mixes if that is a loopback, and last moves
 * each playing clip's time. m_time is what lasts: a stream can be dropped at any moment, and
 * FeedDevice opens a new one from there.
 */
#include "engine/audio/mixer.h"

#include <cmath>
#include <utility>

namespace hm {
namespace {

constexpr int kMostStreams = 48;
constexpr float kTailSeconds = 0.25f;
// The speakers report their position in steps; a playback follows them only once it is this far off.
constexpr double kLargestDrift = 0.06;

}  // namespace

Playback::Playback(Mixer& mixer, std::shared_ptr<const AudioClip> clip, const SoundSettings& initial)
    : settings(initial), m_mixer(mixer), m_clip(std::move(clip)) {
  std::vector<Playback*>& all = m_mixer.m_playbacks;
  // Goes in before the first larger number, so equals stay in order of creation: a new 128 among
  // 0, 128, 200 lands just before 200.
  all.insert(
      std::find_if(all.begin(), all.end(),
                   [this](const Playback* other) { return other->settings.priority > settings.priority; }),
      this);
}

Playback::~Playback() {
  // Hands the stream to m_tails, since destroying it here would cut the wave off.
  m_mixer.Silence(*this);
  std::erase(m_mixer.m_playbacks, this);
}

void Playback::SetPaused(bool paused) {
  m_paused = paused;
  if (paused) m_mixer.Silence(*this);
}

void Mixer::Advance(float seconds) {
  if (m_suspended) return;
  std::erase_if(m_tails, [](const Tail& tail) { return tail.secondsLeft <= 0; });
  // The cap lets a tail outlive a long frame: after a frame of one second, 0.25 drops only to
  // 0.125, and the stream goes two calls later.
  for (Tail& tail : m_tails) tail.secondsLeft -= std::min(seconds, kTailSeconds / 2);
  if (m_device) FeedDevice();
  if (m_device && m_device->IsLoopback()) Record(seconds);
  for (Playback* playback : m_playbacks) {
    if (playback->IsPlaying()) AdvanceTime(*playback, seconds);
  }
}

void Mixer::SetSuspended(bool suspended) {
  m_suspended = suspended;
  if (!suspended) return;
  for (Playback* playback : m_playbacks) Silence(*playback);
}

std::vector<std::string> Mixer::PlayingClips() const {
  std::vector<std::string> names;
  for (const Playback* playback : m_playbacks) {
    if (playback->IsPlaying()) names.push_back(playback->m_clip->Name());
  }
  return names;
}

void Mixer::StartRecording() {
  // Streams and tails live in the old device's context, so they go first. The old device must be
  // gone before the new one opens, because its destructor clears the current context.
  for (Playback* playback : m_playbacks) playback->m_stream.reset();
  m_tails.clear();
  m_device.reset();
  m_device = SoundDevice::OpenLoopback();
}

std::vector<float> Mixer::TakeRecording() { return std::exchange(m_recording, {}); }

void Mixer::FeedDevice() {
  int streams = 0;
  for (Playback* playback : m_playbacks) {
    // Paused and ended playbacks take no place in the count. One beyond the limit falls silent,
    // yet its time runs on.
    if (!playback->IsPlaying() || ++streams > kMostStreams) {
      Silence(*playback);
      continue;
    }
    if (!playback->m_stream) {
      playback->m_stream =
          std::make_unique<SoundStream>(playback->m_clip, playback->m_time, playback->settings.spatial);
    }
    playback->m_stream->Feed(playback->settings);
  }
}

void Mixer::Record(float seconds) {
  m_framesOwed += static_cast<double>(seconds) * SoundDevice::kLoopbackRate;
  const long frames = std::lround(m_framesOwed);
  // Carries the rounding over, so that the recording keeps pace: at 1/144 s a frame, 333.33 owed
  // frames come out as 333, 334, 333.
  m_framesOwed -= frames;
  m_recording.resize(m_recording.size() + 2 * frames);
  m_device->Render(std::span(m_recording).last(2 * frames));
}

void Mixer::AdvanceTime(Playback& playback, float seconds) {
  playback.m_time += static_cast<double>(seconds) * playback.settings.pitch;
  // Streams are made only with a device, so m_device is set here.
  if (playback.m_stream && !m_device->IsLoopback()) {
    const std::optional<double> heard = playback.m_stream->Position();
    if (heard && std::abs(*heard - playback.m_time) > kLargestDrift) playback.m_time = *heard;
  }

  const double length = playback.m_clip->Length();
  if (playback.m_time < length) return;
  if (playback.settings.loop) {
    playback.m_time = std::fmod(playback.m_time, length);
  } else {
    playback.m_time = length;
    playback.m_ended = true;
    // No fade here: the device may still be playing the clip's last buffers.
    LetRunOut(playback);
  }
}

void Mixer::Silence(Playback& playback) {
  if (playback.m_stream) playback.m_stream->FadeOut();
  LetRunOut(playback);
}

void Mixer::LetRunOut(Playback& playback) {
  // The move leaves m_stream empty, so silencing twice adds no second tail.
  if (playback.m_stream) m_tails.push_back({std::move(playback.m_stream), kTailSeconds});
}

}  // namespace hm
