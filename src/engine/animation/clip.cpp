/*
 * Carries a clip's playback time on and turns it into poses and event calls. Advance steps the
 * time by the speed, wraps or ends it by the wrap mode, gives the resulting pose time to the
 * tracks, and then raises the events that Passes finds within the step. The tracks go first, so a
 * handler sees the objects already posed. Describe fills in the keys, events and length that all
 * of this rests on.
 */
#include "engine/animation/clip.h"

#include <cmath>

#include "engine/scene/fields.h"

namespace hm {
namespace {

// Thirty frames of 1/30 s must complete a clip of one second in spite of rounding.
constexpr float kTimeSlack = 1e-4f;

// Rounds down rather than towards zero, so a time running backwards wraps too: -0.25 in a period
// of 2 gives 1.75, where fmod would give -0.25. The period must not be zero.
float Wrapped(float time, float period) { return time - period * std::floor(time / period); }

}  // namespace

void ClipTrack::Describe(Fields& fields) {
  fields("ease", m_ease, {"smooth", "linear", "step"});
  fields.Required("keys", m_keys);
  // ValueAt searches the keys by halves and needs this order. Equal times are allowed and make a
  // jump: at that moment the later key holds.
  if (!std::ranges::is_sorted(m_keys, {}, [](Vec2 key) { return key.x; })) fields.Fail("times must rise");
  // The same field is read a second time as a curve. The plain keys stay in use for EndTime.
  if (m_ease == Ease::Smooth) fields("keys", m_curve);

  if (fields("property", m_property, {"x", "y", "scale", "scaleX", "scaleY", "angle", "active"})) {
    fields.Required("target", m_target);
    // Being active has no in-between. Eased linearly from 1 to 0, the value would stay nonzero,
    // and the object active, right up to the last key.
    if (m_property == Property::Active) m_ease = Ease::Step;
  } else {
    fields.Required("set", m_set);
  }
}

// Finds the first key later than `time` and works back from it. Between keys (0, 10) and (2, 20),
// time 0.5 gives 12.5 when linear and 10 when stepped. Outside the keys the nearest one holds.
float ClipTrack::ValueAt(float time) const {
  if (m_ease == Ease::Smooth) return m_curve.Evaluate(time);
  const auto next = std::ranges::upper_bound(m_keys, time, {}, [](Vec2 key) { return key.x; });
  if (next == m_keys.begin()) return next->y;
  const Vec2 last = next[-1];
  if (next == m_keys.end() || m_ease == Ease::Step) return last.y;
  return Lerp(last.y, next->y, (time - last.x) / (next->x - last.x));
}

void ClipTrack::Apply(float time) const {
  const float value = ValueAt(time);
  m_target ? SetProperty(*m_target, value) : m_set(value);
}

// Rewrites one property and puts the others back as they are, so several tracks can drive
// different properties of one object. Scale sets x and y alike and leaves z.
void ClipTrack::SetProperty(Object& target, float value) const {
  Transform& pose = target.transform();
  const Vec3 position = pose.LocalPosition();
  const Vec3 scale = pose.LocalScale();
  switch (m_property) {
    case Property::X:
      return pose.SetLocalPosition({value, position.y, position.z});
    case Property::Y:
      return pose.SetLocalPosition({position.x, value, position.z});
    case Property::Scale:
      return pose.SetLocalScale({value, value, scale.z});
    case Property::ScaleX:
      return pose.SetLocalScale({value, scale.y, scale.z});
    case Property::ScaleY:
      return pose.SetLocalScale({scale.x, value, scale.z});
    case Property::Angle:
      return pose.SetLocalAngle(value);
    case Property::Active:
      return target.SetActive(value != 0);
  }
}

void Clip::Event::Describe(Fields& fields) {
  fields("time", time);
  fields.Required("call", call);
}

void Clip::Describe(Fields& fields) {
  fields.Required("name", m_name);
  fields("wrap", wrapMode, {"once", "loop", "pingPong"});
  fields("speed", speed);
  fields.Records("Track", m_tracks);
  fields.Records("Event", m_events);
  // A written length wins. Otherwise the last key or event sets it, which is why the records are
  // read first: a track ending at 1.5 and an event at 2 give 2.
  if (fields("length", m_length)) return;
  for (const ClipTrack& track : m_tracks) m_length = std::max(m_length, track.EndTime());
  for (const Event& event : m_events) m_length = std::max(m_length, event.time);
}

// Whether a step from `from` to `to` meets `moment`: at its start, but not at its finish, where the next
// begins.
bool Clip::Passes(float moment, float from, float to) const {
  // A loop's end is also its start, but is not met before the first pass is over.
  if (wrapMode == WrapMode::Loop && moment == m_length) return to >= m_length || to < 0;
  const float direction = to < from ? -1 : 1;
  // Measures how far the moment lies ahead of the step's start in the direction of play. In a loop
  // of 2 s, a step from 1.9 to 2.1 finds an event at 0.05 to be -1.85 ahead, which wraps to 0.15
  // and lies within the step of 0.2.
  const auto meets = [&](float at) {
    float ahead = (at - from) * direction;
    if (wrapMode != WrapMode::Once && m_length > 0) ahead = Wrapped(ahead, Period());
    return ahead >= 0 && ahead < std::abs(to - from);
  };
  // A ping-pong passes a moment again on its way back: in a clip of 1 s, 0.25 is met at 0.25 and
  // at 1.75.
  return meets(moment) || (wrapMode == WrapMode::PingPong && meets(Period() - moment));
}

bool Clip::Advance(float seconds) {
  const float from = time;
  float to = from + seconds * speed;
  float pose = to;
  bool ended = false;
  if (wrapMode != WrapMode::Once && m_length > 0) {
    time = Wrapped(to, Period());
    // The time of a ping-pong runs through both ways, and its second half is mirrored: 1.5 in a
    // clip of 1 s poses at 0.5.
    pose = time > m_length ? Period() - time : time;
  } else if (speed < 0 ? to > kTimeSlack : to < m_length - kTimeSlack) {
    time = to;
  } else {
    ended = true;
    time = 0;
    pose = speed < 0 ? 0 : m_length;
    // Passes leaves out a step's finish, so the last step is stretched just beyond the end;
    // otherwise an event at the very end would be missed.
    to = speed < 0 ? -kTimeSlack : std::max(from, m_length) + kTimeSlack;
  }

  for (const ClipTrack& track : m_tracks) track.Apply(pose);
  // The new time is already stored, so a handler may set another without its being overwritten.
  for (const Event& event : m_events) {
    if (Passes(event.time, from, to)) event.call();
  }
  return !ended;
}

}  // namespace hm
