// The components that make sound and hear it.
#pragma once

#include <list>
#include <optional>

#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace hm {

// Plays its clip, and any number of one-shots beside it. Disabling it stops them all.
class AudioSource : public Component {
 public:
  void Describe(Fields& fields) override;

  const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
  // Another clip stops the one that plays.
  void SetClip(std::shared_ptr<AudioClip> clip);

  float Volume() const { return m_settings.volume; }
  void SetVolume(float volume) { m_settings.volume = volume; }
  float Pitch() const { return m_settings.pitch; }
  void SetPitch(float pitch);
  bool Loop() const { return m_settings.loop; }
  void SetLoop(bool loop) { m_settings.loop = loop; }
  void SetPriority(int priority) { m_settings.priority = priority; }

  // From the start.
  void Play();
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  void Stop();
  void Pause();
  void Resume();

  // Of its own clip.
  bool IsPlaying() const { return m_playback && m_playback->IsPlaying(); }
  float Time() const { return m_playback ? m_playback->Time() : 0; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override { Stop(); }

 private:
  struct OneShot {
    OneShot(Mixer& mixer, std::shared_ptr<AudioClip> clip, const SoundSettings& settings, float scale)
        : playback(mixer, std::move(clip), settings), volumeScale(scale) {}

    Playback playback;
    float volumeScale;
  };

  void ApplySettings();

  std::shared_ptr<AudioClip> m_clip;
  SoundSettings m_settings;
  bool m_playOnEnable = false;
  std::optional<Playback> m_playback;
  std::list<OneShot> m_oneShots;
};

// Where spatial sources are heard from: the one enabled last, or the world's origin when there is none.
class AudioListener : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hm
