/*
 * Opens OpenAL on the speakers or on a loopback and makes its context the current one, which the
 * calls in SoundStream then act on without naming it. Both ways in end in Open, which gives null
 * and a warning if either the device or its context is refused.
 */
#include "engine/audio/sound_device.h"

#include <cstdlib>

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <dlfcn.h>

#include "engine/core/c_handle.h"
#include "engine/core/log.h"

namespace hm {
namespace {

using DeviceHandle = CHandle<ALCdevice, alcCloseDevice>;
using ContextHandle = CHandle<ALCcontext, alcDestroyContext>;

class OpenAlDevice final : public SoundDevice {
 public:
  OpenAlDevice(DeviceHandle device, ContextHandle context, bool loopback)
      : m_device(std::move(device)), m_context(std::move(context)), m_loopback(loopback) {
    alcMakeContextCurrent(m_context.get());
  }

  // A context must not be current when it is destroyed, and this body runs before the members are
  // released.
  ~OpenAlDevice() override { alcMakeContextCurrent(nullptr); }

  bool IsLoopback() const override { return m_loopback; }

  void Render(std::span<float> samples) override {
    // OpenAL counts frames, not samples: 1600 floats are 800 stereo frames.
    alcRenderSamplesSOFT(m_device.get(), samples.data(), static_cast<ALCsizei>(samples.size() / 2));
  }

 private:
  // Declared before the context and so released after it: a device with a context left on it does
  // not close.
  DeviceHandle m_device;
  ContextHandle m_context;
  bool m_loopback;
};

std::unique_ptr<SoundDevice> Open(DeviceHandle device, const ALCint* attributes, bool loopback) {
  // A refused device and a refused context meet in the one check below; on failure the handles
  // clean up after themselves.
  ContextHandle context(device ? alcCreateContext(device.get(), attributes) : nullptr);
  if (!context) {
    LogWarning("No sound device: playing silently");
    return nullptr;
  }
  return std::make_unique<OpenAlDevice>(std::move(device), std::move(context), loopback);
}

void IgnoreComplaint(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints a page of complaints when there is no sound card, where our one warning says enough. OpenAL
// loads it only if it is installed, and so do we; it stays loaded so that it keeps the handler.
void SilenceAlsa() {
  using Handler =
      void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
  void* const alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (void* const setHandler = alsa ? dlsym(alsa, "snd_lib_error_set_handler") : nullptr)
    reinterpret_cast<int (*)(Handler)>(setHandler)(IgnoreComplaint);
}

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::OpenSpeakers() {
  // Has to come before the device is opened, which is when ALSA complains.
  SilenceAlsa();
  // With false, a level already set in the environment stays.
  setenv("ALSOFT_LOGLEVEL", "0", false);  // OpenAL would repeat the complaint
  return Open(DeviceHandle(alcOpenDevice(nullptr)), nullptr, false);
}

std::unique_ptr<SoundDevice> SoundDevice::OpenLoopback() {
  // Pairs of name and value, ended by 0. Render relies on this layout: floats, two to a frame.
  constexpr ALCint kFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                ALC_STEREO_SOFT,
                                ALC_FORMAT_TYPE_SOFT,
                                ALC_FLOAT_SOFT,
                                ALC_FREQUENCY,
                                kLoopbackRate,
                                0};
  return Open(DeviceHandle(alcLoopbackOpenDeviceSOFT(nullptr)), kFormat, true);
}

}  // namespace hm
