// A skeleton renderer that plays its rig's animations by name, on tracks. What it is asked to play before it
// has a rig plays once one is set, and a reset starts it over.
#pragma once

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/core/signal.h"

namespace hm {

class SkeletonAnimation : public SkeletonRenderer {
 public:
  // Both give the track. An animation completes at its end, or at the end of every lap.
  Signal<int32_t, const SkeletonEvent&> onEvent;
  Signal<int32_t> onComplete;

  void Describe(Fields& fields) override;
  void Reset() override;

  // As AnimationState's. A name that the rig lacks is logged and changes nothing.
  void SetAnimation(size_t track, std::string_view name, bool loop);
  void AddAnimation(size_t track, std::string_view name, bool loop, float delay = 0);

  // Sets it on track 0, with the component's own loop flag. Names joined to it by "+" are held on the next
  // tracks.
  void SetAnimationName(std::string_view names);
  void SetLoop(bool loop) { m_loop = loop; }

  // Empty when the track plays nothing.
  std::string_view AnimationName(size_t track = 0) const;

 protected:
  void Animate() override;
  void BeforeDraw() override;

 private:
  struct Request {
    size_t track;
    std::string name;
    bool loop;
    std::optional<float> queuedAfter;
  };

  Request Layer(size_t track, std::string name) const;
  void Ask(Request request);
  bool Play(const Request& request);
  void Pose(Skeleton& skeleton);
  void PassNoticesOn();

  bool m_loop = false;
  float m_timeScale = 1;
  float m_mix = AnimationState::kDefaultMix;
  std::vector<Request> m_requests;
  AnimationState m_state;
  std::vector<TrackNotice> m_notices;
  bool m_posed = false;
};

}  // namespace hm
