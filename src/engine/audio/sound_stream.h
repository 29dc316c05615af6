// A clip on its way to the sound device, decoded a little ahead of what is heard. The mixer owns it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace hm {

struct SoundSettings {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  int priority = 128;  // When too many play at once, the lowest numbers are heard.

  bool spatial = false;
  Vec3 position{0};         // As the listener sees it: x to the right, y up, z ahead.
  float minDistance = 1;    // Full volume up to here,
  float maxDistance = 500;  // and no quieter beyond here.
};

class SoundStream {
 public:
  SoundStream(std::shared_ptr<const AudioClip> clip, double startSeconds, bool spatial);
  ~SoundStream();
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  // Applies the settings and keeps the queue filled; the first call starts the sound.
  void Feed(const SoundSettings& settings);

  // The device ramps to silence, where cutting the wave off would click.
  void FadeOut();

  // How far into the clip the device is, while it plays.
  std::optional<double> Position() const;

 private:
  void Apply(const SoundSettings& settings);
  void ReclaimPlayedBuffers();
  bool QueueBuffer(bool loop);

  std::shared_ptr<const AudioClip> m_clip;
  std::unique_ptr<SampleReader> m_reader;
  int m_channels;  // As sent to the device: one to be placed in space, otherwise two.
  unsigned m_source = 0;
  std::array<unsigned, 16> m_buffers{};
  std::vector<unsigned> m_freeBuffers;
  int64_t m_firstQueuedFrame;
  std::vector<float> m_decoded;
  std::vector<float> m_converted;
};

}  // namespace hm
