/*
 * Keeps the time of each track and turns it into notices and a pose. Update moves the tracks on,
 * starts queued animations when they are due and collects events and ends; Apply then poses the
 * skeleton from the lowest track to the highest. Each change of animation goes through Begin,
 * which keeps the old entry as `previous` so that Pose can mix it out. The entries hold plain
 * pointers, so an animation must outlive its use here, including the one Apply after it has gone,
 * which still reads m_posed.
 */
#include "engine/animation/animation_state.h"

#include <cmath>

namespace hm {

void AnimationState::SetAnimation(size_t track, const RigAnimation& animation, bool loop) {
  // TrackAt comes first because it grows m_tracks when needed; only then is the index in the next
  // line valid.
  TrackAt(track).queue.clear();
  Begin(m_tracks[track], {.animation = &animation, .loop = loop});
}

void AnimationState::AddAnimation(size_t track, const RigAnimation& animation, bool loop, float delay) {
  // With nothing playing there is no end to wait for, so the animation starts at once and the
  // delay is ignored.
  if (!Current(track)) return SetAnimation(track, animation, loop);
  Track& playing = m_tracks[track];
  const Entry& before = playing.queue.empty() ? playing.current : playing.queue.back();
  const float length = before.animation->duration;
  // The end is a time on the clock of the entry before. A loop of 2 seconds that stands at 5 ends
  // its lap at (2 + 1) * 2 = 6. One that does not loop and has already run past its length counts
  // as ending now, not in the past.
  const float end = before.loop && length > 0 ? (std::floor(before.time / length) + 1) * length
                                              : std::max(length, before.time);
  // From here on the delay counts from the start of the entry before.
  playing.queue.push_back({.animation = &animation, .loop = loop, .delay = end + std::max(delay, 0.0f)});
}

const RigAnimation* AnimationState::Current(size_t track) const {
  return track < m_tracks.size() ? m_tracks[track].current.animation : nullptr;
}

void AnimationState::Update(float seconds, std::vector<TrackNotice>& notices) {
  for (size_t index = 0; index < m_tracks.size(); ++index) {
    if (Current(index)) Run(index, seconds, notices);
  }
}

void AnimationState::Apply(Skeleton& skeleton) {
  // Puts back the channels used last time before anything is posed. Otherwise a channel that no
  // current animation keys would keep its last value.
  for (const RigAnimation* animation : m_posed) {
    for (const Timeline& timeline : animation->timelines) {
      skeleton.Blend(timeline.channel, skeleton.Data().SetupValue(timeline.channel), 1);
    }
  }
  m_posed.clear();
  for (const Track& track : m_tracks) {
    if (track.current.animation) Pose(track, skeleton);
  }
}

AnimationState::Track& AnimationState::TrackAt(size_t index) {
  if (index >= m_tracks.size()) m_tracks.resize(index + 1);
  return m_tracks[index];
}

void AnimationState::Begin(Track& track, const Entry& entry) {
  // Nobody saw an animation that is replaced before its first frame, so there is nothing of it to mix out.
  if (track.current.noticed >= 0) track.previous = track.current;
  track.current = entry;
  track.mixed = 0;
}

void AnimationState::Run(size_t index, float seconds, std::vector<TrackNotice>& notices) {
  Track& track = m_tracks[index];
  // A step may pass the start of several queued entries, so what is left of it is carried over. At
  // 1.9 with a delay of 2 and a step of 0.3, the old entry stops at 2 and the new one runs for
  // 0.2. Notice comes before Begin, or the last events of the old entry would be lost.
  while (!track.queue.empty() && track.current.time + seconds >= track.queue.front().delay) {
    seconds = track.current.time + seconds - track.queue.front().delay;
    track.current.time = track.queue.front().delay;
    Notice(index, notices);
    Begin(track, track.queue.front());
    track.queue.erase(track.queue.begin());
  }
  track.current.time += seconds;
  track.previous.time += seconds;
  track.mixed += seconds;
  // With a mix of 0 this drops the old entry at once, and Pose then never divides by m_mix.
  if (track.mixed >= m_mix) track.previous = {};
  Notice(index, notices);
}

void AnimationState::Notice(size_t index, std::vector<TrackNotice>& notices) {
  Entry& entry = m_tracks[index].current;
  const int track = static_cast<int>(index);
  m_fired.clear();
  entry.animation->CollectEvents(entry.noticed, entry.time, entry.loop, m_fired);
  for (const SkeletonEvent* event : m_fired) notices.push_back({track, event});

  const float length = entry.animation->duration;
  // A loop completes when the step crosses a multiple of its length: from 3.9 to 4.1 with a length
  // of 2, the lap count goes from 1 to 2. A step over several laps still gives one notice. Without
  // a loop, only the step that reaches the end gives one.
  const bool completed = entry.loop && length > 0 ? std::floor(entry.time / length) >
                                                        std::floor(std::max(entry.noticed, 0.0f) / length)
                                                  : entry.noticed < length && entry.time >= length;
  if (completed) notices.push_back({track});
  entry.noticed = entry.time;
}

void AnimationState::Pose(const Track& track, Skeleton& skeleton) {
  const Entry& current = track.current;
  float weight = 1;
  if (const RigAnimation* previous = track.previous.animation; previous && track.mixed < m_mix) {
    weight = AlongCurve(KeyCurve::Smooth, track.mixed / m_mix);
    const float time = previous->LocalTime(track.previous.time, track.previous.loop);
    for (const Timeline& timeline : previous->timelines) {
      // What both key goes straight from the one to the other, without a dip towards the set-up pose.
      const float share = current.animation->Keys(timeline.channel) ? 1 : 1 - weight;
      // At a weight of 0.25, a channel that only the old animation keys is blended in at 0.75. One
      // that both key gets the old value in full, and the new one then goes over it at 0.25.
      if (const auto value = timeline.ValueAt(time)) skeleton.Blend(timeline.channel, *value, share);
    }
    m_posed.push_back(previous);
  }
  current.animation->Apply(skeleton, current.time, current.time, current.loop, weight);
  m_posed.push_back(current.animation);
}

}  // namespace hm
