/*
 * Keeps a record of the animations asked for and feeds them to an animation state that poses the
 * skeleton. Ask plays a request at once if there is a rig and records it; Reset plays the record
 * again on a fresh state, which also starts what was asked for before the rig came. Animate
 * advances the state and the skeleton's clock, poses, and then hands out the notices gathered on
 * the way.
 */
#include "engine/animation/skeleton_animation.h"

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(SkeletonAnimation);

void SkeletonAnimation::Describe(Fields& fields) {
  SkeletonRenderer::Describe(fields);
  // Read before the names, since Layer copies the flag into the requests.
  fields("loop", m_loop);
  // Replaces the whole record. "walk+blink" puts walk on track 0 and blink on track 1, the list's
  // size serving as the next track.
  if (const auto names = fields.Get<std::string>("animation")) {
    m_requests.clear();
    for (std::string& name : Split(*names, '+'))
      m_requests.push_back(Layer(m_requests.size(), std::move(name)));
  }
  fields("timeScale", m_timeScale);
  fields("mix", m_mix);
  fields("onComplete", onComplete);
  fields.Handler("Play", this, &SkeletonAnimation::SetAnimationName);
}

void SkeletonAnimation::Reset() {
  SkeletonRenderer::Reset();
  m_state = {};
  // The fresh state knows nothing of the component's mix, so it must be told before the requests
  // are played.
  m_state.SetMix(m_mix);
  m_notices.clear();
  m_posed = false;
  // Requests whose animation this rig lacks are dropped; without a rig all of them stay for later.
  if (Rig()) std::erase_if(m_requests, [this](const Request& request) { return !Play(request); });
}

void SkeletonAnimation::SetAnimation(size_t track, std::string_view name, bool loop) {
  Ask({track, std::string(name), loop});
}

void SkeletonAnimation::SetAnimationName(std::string_view names) {
  size_t track = 0;
  for (std::string& name : Split(names, '+')) Ask(Layer(track++, std::move(name)));
}

SkeletonAnimation::Request SkeletonAnimation::Layer(size_t track, std::string name) const {
  return {track, std::move(name), m_loop && track == 0};
}

void SkeletonAnimation::AddAnimation(size_t track, std::string_view name, bool loop, float delay) {
  // Even a delay of 0 fills queuedAfter, and its presence is what makes the request wait its turn
  // instead of replacing the track.
  Ask({track, std::string(name), loop, delay});
}

std::string_view SkeletonAnimation::AnimationName(size_t track) const {
  const RigAnimation* animation = m_state.Current(track);
  return animation ? std::string_view(animation->name) : "";
}

void SkeletonAnimation::Animate() {
  Skeleton* skeleton = GetSkeleton();
  if (!skeleton) return;
  // A negative scale counts as a standstill, so time does not run backwards.
  const float seconds = DeltaTime() * std::max(m_timeScale, 0.0f);
  m_state.Update(seconds, m_notices);
  skeleton->Update(seconds);
  Pose(*skeleton);
  // Comes last, because a handler may take the rig away, after which `skeleton` must not be used.
  PassNoticesOn();
}

// A rig made late in a frame is drawn before it is first animated, and must not show its set-up pose.
void SkeletonAnimation::BeforeDraw() {
  if (!m_posed) Pose(*GetSkeleton());
}

void SkeletonAnimation::Ask(Request request) {
  if (Rig() && !Play(request)) return;
  // A plain request clears its track's earlier ones, queued ones included: idle, then a queued
  // walk, then a plain run leave just the run for a reset to play.
  if (!request.queuedAfter)
    std::erase_if(m_requests, [&](const Request& old) { return old.track == request.track; });
  m_requests.push_back(std::move(request));
}

bool SkeletonAnimation::Play(const Request& request) {
  const SkeletonData& data = *Rig()->data;
  const RigAnimation* animation = data.FindAnimation(request.name);
  if (!animation) {
    LogError("The rig {} has no animation {}", data.name, request.name);
  } else if (request.queuedAfter) {
    m_state.AddAnimation(request.track, *animation, request.loop, *request.queuedAfter);
  } else {
    m_state.SetAnimation(request.track, *animation, request.loop);
  }
  return animation != nullptr;
}

void SkeletonAnimation::Pose(Skeleton& skeleton) {
  m_state.Apply(skeleton);
  skeleton.UpdateWorldTransform();
  m_posed = true;
}

// A handler may reset the component or take its rig away, which drops the notices still to come.
void SkeletonAnimation::PassNoticesOn() {
  // The events in the notices belong to the rig's data, which must outlast a handler that takes
  // the rig away.
  const auto keptAlive = Rig();
  while (!m_notices.empty()) {
    // Copied and removed before the call, since a handler that resets the component clears the
    // list.
    const TrackNotice notice = m_notices.front();
    m_notices.erase(m_notices.begin());
    notice.event ? onEvent(notice.track, *notice.event) : onComplete(notice.track);
  }
}

}  // namespace hm
