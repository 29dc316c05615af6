// One pass through a sound, decoded a piece at a time. Whoever plays or measures the sound owns its reader.
#pragma once

#include <cstdint>
#include <span>

namespace hm {

struct SoundFormat {
  int rate = 0;
  int channels = 0;
  int64_t frames = 0;  // A frame is one sample of each channel.
};

class SampleReader {
 public:
  virtual ~SampleReader() = default;

  // Fills `samples` with whole interleaved frames and returns how many frames: 0 at the end.
  virtual size_t Read(std::span<float> samples) = 0;
  virtual void Seek(int64_t frame) = 0;
};

}  // namespace hm
