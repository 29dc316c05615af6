// Two timed motions of an object. Each is a component that a template may hold, or that code adds on the
// spot:
//
//   panel.GetOrAddComponent<PanelMove>().MoveTo(target, 90, {this, [this] { HandleCompleteEnd(); }});
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace hm {

// Moves at an even pace to a world position.
class PanelMove : public Component {
 public:
  void Describe(Fields& fields) override;

  void MoveTo(Vec3 worldPosition, float seconds, Signal<> onComplete = {});
  // With the template's values.
  void Play();
  void Stop() { m_elapsed.reset(); }

 protected:
  void Animate() override;

 private:
  Vec3 m_to{0};
  float m_duration = 1;
  Signal<> m_onComplete;

  // In the parent's space, so that the way stays true when the screen is resized.
  Vec3 m_localFrom{0}, m_localTo{0};
  std::optional<float> m_elapsed;
};

// Jolts the local position by up to an amount per axis, ever less, and leaves it where it was.
class PositionShake : public Component {
 public:
  void Describe(Fields& fields) override;

  void Shake(Vec3 amount, float seconds);
  // With the template's values.
  void Play() { Shake(m_amount, m_duration); }

 protected:
  void Animate() override;
  void OnDisable() override;

 private:
  void Displace(Vec3 offset);

  Vec3 m_amount{0};
  float m_duration = 1;
  float m_remaining = 0;
  Vec3 m_rest{0};
  std::optional<Vec3> m_displaced;
};

}  // namespace hm
