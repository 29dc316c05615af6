// Plays animations on numbered tracks, each over the ones below it. A track plays one animation, mixes out
// the one before and keeps a queue. A SkeletonAnimation owns it and passes its notices on.
#pragma once

#include "engine/animation/skeleton.h"

namespace hm {

// An event that a track fired or, without one, the end of its animation or of one lap of it.
struct TrackNotice {
  int track = 0;
  const SkeletonEvent* event = nullptr;
};

class AnimationState {
 public:
  static constexpr float kDefaultMix = 0.2f;

  // Seconds over which an animation takes over from the one before it.
  void SetMix(float seconds) { m_mix = seconds; }

  // Replaces what the track plays and empties its queue. An animation that does not loop holds its last pose.
  void SetAnimation(size_t track, const RigAnimation& animation, bool loop);

  // Plays `delay` seconds after the animation before it has ended, or has ended a lap.
  void AddAnimation(size_t track, const RigAnimation& animation, bool loop, float delay = 0);

  const RigAnimation* Current(size_t track) const;

  void Update(float seconds, std::vector<TrackNotice>& notices);

  // Touches only what the animations key, and returns that to the set-up pose when they have gone.
  void Apply(Skeleton& skeleton);

 private:
  struct Entry {
    const RigAnimation* animation = nullptr;
    bool loop = false;
    float delay = 0;
    float time = 0;
    float noticed = -1;  // the time up to which notices have been given; negative until it first shows
  };

  struct Track {
    Entry current, previous;
    float mixed = 0;  // seconds since `previous` gave way
    std::vector<Entry> queue;
  };

  Track& TrackAt(size_t index);
  void Begin(Track& track, const Entry& entry);
  void Run(size_t index, float seconds, std::vector<TrackNotice>& notices);
  void Notice(size_t index, std::vector<TrackNotice>& notices);
  void Pose(const Track& track, Skeleton& skeleton);

  std::vector<Track> m_tracks;
  std::vector<const RigAnimation*> m_posed;  // what the last Apply used
  SkeletonEvents m_fired;
  float m_mix = kDefaultMix;
};

}  // namespace hm
