/*
 * Looks up the parts of a rig by name and plays its animations onto a skeleton.
 * RigAnimation::Apply takes a step of running time, collects the events within it, maps its end to
 * a time inside the animation, and blends the timelines' values there into the skeleton. The rig's
 * own data is left unchanged, so many skeletons can share it.
 */
#include "engine/animation/skeleton_data.h"

#include <cmath>

#include "engine/animation/skeleton.h"

namespace hm {
namespace {

// Gives the first of several items with the same name. The pointer leads into the vector and holds
// as long as that is not changed.
template <class T>
const T* Named(const std::vector<T>& items, std::string_view name) {
  const auto found =
      std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
  return found == items.end() ? nullptr : &*found;
}

template <class T>
int IndexOfNamed(const std::vector<T>& items, std::string_view name) {
  const T* item = Named(items, name);
  return item ? static_cast<int>(item - items.data()) : -1;
}

}  // namespace

const Attachment* Skin::Find(int slot, std::string_view attachmentName) const {
  for (const Attachment& attachment : attachments) {
    if (attachment.slot == slot && attachment.name == attachmentName) return &attachment;
  }
  return nullptr;
}

void RigAnimation::Apply(Skeleton& skeleton, float from, float to, bool loop, float weight,
                         SkeletonEvents* fired) const {
  if (fired) CollectEvents(from, to, loop, *fired);
  // Goes by the running time, not the wrapped one, so a loop fades in during its first lap and not
  // again in later ones.
  if (fadeIn > 0) weight *= AlongCurve(KeyCurve::Smooth, Clamp01(to / fadeIn));
  const float time = LocalTime(to, loop);
  for (const Timeline& timeline : timelines) {
    if (const auto value = timeline.ValueAt(time)) skeleton.Blend(timeline.channel, *value, weight);
  }
}

// Leaves out the start of a step and includes its end, so steps that follow on from each other
// give an event once. A `from` below zero is therefore needed to catch an event at time 0.
void RigAnimation::CollectEvents(float from, float to, bool loop, SkeletonEvents& fired) const {
  const auto collect = [&](float after, float upTo) {
    for (const SkeletonEvent& event : events) {
      if (event.time > after && event.time <= upTo) fired.push_back(&event);
    }
  };
  if (!loop || duration <= 0 || to < duration) return collect(from, to);

  // However many laps a long frame spans, it ends one and begins one.
  const float start = from < 0 ? from : LocalTime(from, true), end = LocalTime(to, true);
  // In a loop of 2 s, a step from 2.5 to 3 stays within a lap and covers 0.5 to 1. One from 1.9 to
  // 2.1 wraps, and covers 1.9 to 2 and then the new lap up to 0.1, with -1 letting in events at
  // time 0.
  if (end >= start && to - from < duration) return collect(start, end);
  collect(start, duration);
  collect(-1, end);
}

// At exactly the duration, a loop is back at 0, while a single run holds its last pose.
float RigAnimation::LocalTime(float time, bool loop) const {
  if (time <= 0 || duration <= 0) return 0;
  return loop ? std::fmod(time, duration) : std::min(time, duration);
}

// Searches by halves, which relies on the timelines being in order of channel.
bool RigAnimation::Keys(RigChannel channel) const {
  const auto found = std::lower_bound(timelines.begin(), timelines.end(), channel,
                                      [](const Timeline& t, RigChannel c) { return t.channel < c; });
  return found != timelines.end() && found->channel == channel;
}

int SkeletonData::FindBone(std::string_view boneName) const { return IndexOfNamed(bones, boneName); }

int SkeletonData::FindSlot(std::string_view slotName) const { return IndexOfNamed(slots, slotName); }

const Skin* SkeletonData::FindSkin(std::string_view skinName) const { return Named(skins, skinName); }

const RigAnimation* SkeletonData::FindAnimation(std::string_view animationName) const {
  return Named(animations, animationName);
}

// Gives an attachment as its index turned into a number, -1 for none, the same form that
// Skeleton::Blend takes.
float SkeletonData::SetupValue(RigChannel channel) const {
  if (channel.OfBone()) return bones[channel.target].setup[channel.property];
  if (channel.property == RigProperty::SlotAlpha) return 1;
  return static_cast<float>(slots[channel.target].setupAttachment);
}

}  // namespace hm
