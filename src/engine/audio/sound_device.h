// Where mixed sound goes: the speakers, or a loopback that mixes only when it is asked to.
// The mixer owns the device; it must outlive every SoundStream.
#pragma once

#include <memory>
#include <span>

namespace hm {

class SoundDevice {
 public:
  static constexpr int kLoopbackRate = 48000;

  // Empty when the machine has no sound device.
  static std::unique_ptr<SoundDevice> OpenSpeakers();
  static std::unique_ptr<SoundDevice> OpenLoopback();

  virtual ~SoundDevice() = default;

  virtual bool IsLoopback() const = 0;
  // The loopback's next stereo frames.
  virtual void Render(std::span<float> samples) = 0;
};

}  // namespace hm
