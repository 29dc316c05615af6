// A keyed animation of objects, written inside the component that plays it; see docs/animation.md.
#pragma once

#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace hm {

class Fields;
class Object;

enum class WrapMode { Once, Loop, PingPong };

// One number over time, given to a property of an object or to a handler.
class ClipTrack {
 public:
  void Describe(Fields& fields);

  float EndTime() const { return m_keys.empty() ? 0 : m_keys.back().x; }
  void Apply(float time) const;

 private:
  enum class Property { X, Y, Scale, ScaleX, ScaleY, Angle, Active };
  enum class Ease { Smooth, Linear, Step };

  float ValueAt(float time) const;
  void SetProperty(Object& target, float value) const;

  Ref<Object> m_target;
  Property m_property = Property::X;
  Signal<float> m_set;
  Ease m_ease = Ease::Smooth;
  std::vector<Vec2> m_keys;  // Time and value.
  Curve m_curve;
};

// A clip and where its playback stands.
class Clip {
 public:
  void Describe(Fields& fields);

  const std::string& Name() const { return m_name; }
  float Length() const { return m_length; }

  // Moves the time on, poses the objects, and raises the events passed. False once a clip that plays once has
  // reached its end; it is then rewound.
  bool Advance(float seconds);

  float time = 0;
  float speed = 1;
  WrapMode wrapMode = WrapMode::Once;

 private:
  struct Event {
    void Describe(Fields& fields);

    float time = 0;
    Signal<> call;
  };

  float Period() const { return wrapMode == WrapMode::PingPong ? 2 * m_length : m_length; }
  bool Passes(float moment, float from, float to) const;

  std::string m_name;
  float m_length = 0;
  std::vector<ClipTrack> m_tracks;
  std::vector<Event> m_events;
};

}  // namespace hm
