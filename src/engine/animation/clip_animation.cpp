/*
 * Chooses one clip by name and advances it. Play just points m_playing at the clip and counts the
 * request; Animate does the moving and clears the pointer at the clip's end. The pointer leads
 * into m_clips, so that vector must not be refilled while a clip plays.
 */
#include "engine/animation/clip_animation.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(ClipAnimation);

void ClipAnimation::Describe(Fields& fields) {
  fields("playOnEnable", m_playOnEnable);
  fields.Records("Clip", m_clips);
  fields.Handler("Play", this, &ClipAnimation::Play);
  fields.Handler("Stop", this, &ClipAnimation::Stop);
}

Clip* ClipAnimation::Find(std::string_view name) {
  // Without clips, begin is also end, so the default name gives null too.
  const auto found = name.empty() ? m_clips.begin() : std::ranges::find(m_clips, name, &Clip::Name);
  return found == m_clips.end() ? nullptr : &*found;
}

void ClipAnimation::Play(std::string_view name) {
  Clip* const clip = Find(name);
  if (!clip) return LogError("{}: there is no clip \"{}\"", Owner().Path(), name);
  // Changing clips rewinds the one left behind; playing the current one again carries on from its
  // time.
  if (m_playing && m_playing != clip) m_playing->time = 0;
  m_playing = clip;
  ++m_playCount;
}

void ClipAnimation::Stop() {
  m_playing = nullptr;
  for (Clip& clip : m_clips) clip.time = 0;
}

void ClipAnimation::OnEnable() {
  if (m_playOnEnable) Play();
}

void ClipAnimation::Animate() {
  // A handler may start the very same clip again, which the pointer alone would not show.
  const uint32_t playCount = m_playCount;
  // A clip's last event may have started the next clip.
  if (m_playing && !m_playing->Advance(DeltaTime()) && playCount == m_playCount) m_playing = nullptr;
}

}  // namespace hm
