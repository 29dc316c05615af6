// Everything that sounds. A Playback keeps its own time on the game's clock, so it starts and ends alike
// with a device or without one, and without one nothing is decoded. The engine owns the mixer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_device.h"
#include "engine/audio/sound_stream.h"

namespace hm {

class Mixer;
class Transform;

// One clip being played, for as long as its owner keeps it. It must not outlive its mixer.
class Playback {
 public:
  Playback(Mixer& mixer, std::shared_ptr<const AudioClip> clip, const SoundSettings& initial);
  ~Playback();
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  bool IsPlaying() const { return !m_paused && !m_ended; }
  bool IsPaused() const { return m_paused; }
  void SetPaused(bool paused);
  float Time() const { return static_cast<float>(m_time); }

  SoundSettings settings;

 private:
  friend Mixer;

  Mixer& m_mixer;
  std::shared_ptr<const AudioClip> m_clip;
  std::unique_ptr<SoundStream> m_stream;
  double m_time = 0;
  bool m_paused = false;
  bool m_ended = false;
};

class Mixer {
 public:
  explicit Mixer(std::unique_ptr<SoundDevice> device = nullptr) : m_device(std::move(device)) {}

  // Once a frame, with the frame's real length: sound takes no notice of the time scale.
  void Advance(float seconds);

  // While the app is paused, everything holds its place.
  void SetSuspended(bool suspended);

  std::vector<std::string> PlayingClips() const;

  // The enabled listeners enter and remove themselves.
  std::vector<const Transform*>& Listeners() { return m_listeners; }

  // From now on mixes into memory, on the loopback device.
  void StartRecording();
  // What was mixed since the last call: stereo, interleaved, at SoundDevice::kLoopbackRate.
  std::vector<float> TakeRecording();

 private:
  friend Playback;

  struct Tail {
    std::unique_ptr<SoundStream> stream;
    float secondsLeft;
  };

  void FeedDevice();
  void Record(float seconds);
  void AdvanceTime(Playback& playback, float seconds);
  void Silence(Playback& playback);
  void LetRunOut(Playback& playback);

  std::unique_ptr<SoundDevice> m_device;
  std::vector<Playback*> m_playbacks;  // Most important first.
  std::vector<Tail> m_tails;           // Streams whose last moment the device has still to play.
  std::vector<const Transform*> m_listeners;
  std::vector<float> m_recording;
  double m_framesOwed = 0;
  bool m_suspended = false;
};

}  // namespace hm
