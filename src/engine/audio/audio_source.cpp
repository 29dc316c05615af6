/*
 * Plays a main clip and overlapping one-shots through the engine's mixer, and registers listeners
 * there. The source keeps one set of settings and copies it to every playback when a sound starts
 * and again in each late update, so setters only change the stored values. Spatial positions are
 * converted to the listener's view on the way.
 */
#include "engine/audio/audio_source.h"

#include <glm/ext/quaternion_common.hpp>

#include "engine/engine.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(AudioSource);
HM_COMPONENT(AudioListener);

void AudioSource::Describe(Fields& fields) {
  fields("clip", m_clip);
  fields("volume", m_settings.volume);
  // Goes through the setter so that described values are clamped too.
  if (const auto pitch = fields.Get<float>("pitch")) SetPitch(*pitch);
  fields("loop", m_settings.loop);
  fields("priority", m_settings.priority);
  fields("spatial", m_settings.spatial);
  fields("minDistance", m_settings.minDistance);
  fields("maxDistance", m_settings.maxDistance);
  fields("playOnEnable", m_playOnEnable);
  fields.Handler("Play", this, &AudioSource::Play);
  fields.Handler("Stop", this, &AudioSource::Stop);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves it playing.
  if (clip != m_clip) m_playback.reset();
  m_clip = std::move(clip);
}

void AudioSource::SetPitch(float pitch) { m_settings.pitch = std::clamp(pitch, 0.05f, 4.0f); }

void AudioSource::Play() {
  if (!m_clip || !Live()) return;
  m_playback.emplace(engine().mixer(), m_clip, m_settings);
  // Applied at once, since the new playback would otherwise keep an outdated position until the
  // next late update.
  ApplySettings();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !Live()) return;
  m_oneShots.emplace_back(engine().mixer(), std::move(clip), m_settings, volumeScale);
  ApplySettings();
}

void AudioSource::Stop() {
  m_playback.reset();
  m_oneShots.clear();
}

void AudioSource::Pause() {
  if (m_playback) m_playback->SetPaused(true);
}

void AudioSource::Resume() {
  if (m_playback) m_playback->SetPaused(false);
}

void AudioSource::OnEnable() {
  if (m_playOnEnable) Play();
}

void AudioSource::LateUpdate() {
  m_oneShots.remove_if([](const OneShot& shot) { return !shot.playback.IsPlaying(); });
  ApplySettings();
}

void AudioSource::ApplySettings() {
  if (m_settings.spatial) {
    m_settings.position = transform().Position();
    if (const auto& listeners = engine().mixer().Listeners(); !listeners.empty()) {
      const Transform& ears = *listeners.back();
      // The conjugate of a unit rotation is its inverse. With an unrotated listener at x 10, a
      // source at x 12 ends up at x 2.
      m_settings.position = glm::conjugate(ears.Rotation()) * (m_settings.position - ears.Position());
    }
  }
  if (m_playback) m_playback->settings = m_settings;
  for (OneShot& shot : m_oneShots) {
    shot.playback.settings = m_settings;
    // A one-shot of a looping source would otherwise never finish and never leave the list.
    shot.playback.settings.loop = false;
    // Scales a fresh copy of the volume, so the factor does not pile up from frame to frame.
    shot.playback.settings.volume *= shot.volumeScale;
  }
}

void AudioListener::OnEnable() { engine().mixer().Listeners().push_back(&transform()); }

// Removes this listener wherever it stands in the list; if it was last, the one enabled before it
// takes over.
void AudioListener::OnDisable() { std::erase(engine().mixer().Listeners(), &transform()); }

}  // namespace hm
