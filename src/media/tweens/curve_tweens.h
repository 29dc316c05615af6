// Tweens that follow a curve over time 0 to 1, set up in templates.
#pragma once

#include <optional>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "media/tweens/opacity.h"

namespace hm {

class Renderer;

class CurveTween : public Component {
 public:
  void Describe(Fields& fields) override;

  float duration() const { return m_duration; }
  void setDuration(float seconds) { m_duration = seconds; }

 protected:
  void Update() override;

  virtual void Apply(float value) = 0;
  virtual void OnCurveEnd() = 0;

  float m_timeCounter = 0;

 private:
  Curve m_curve;
  float m_duration = 1;
};

// Runs through its curve whenever it is enabled, then disables itself and raises its trigger.
class OneShotCurveTween : public CurveTween {
 public:
  void Describe(Fields& fields) override;

  void Play() { SetEnabled(true); }

 private:
  void OnEnable() override { m_timeCounter = 0; }
  void OnCurveEnd() override;

  Signal<> m_trigger;
};

class CurveTweenAlpha : public OneShotCurveTween {
  void Apply(float value) override;

  std::optional<Opacity> m_target;
};

// The curve is a factor on the size that the object had at first.
class CurveTweenScale : public OneShotCurveTween {
 public:
  void Describe(Fields& fields) override;

 private:
  void Start() override;
  void Apply(float value) override;

  bool m_isX = true;
  bool m_isY = true;
  Vec2 m_initialSize{1};
};

// Flickers the brightness of its object's renderer for ever, in laps of uneven length.
class CurveLightTween : public CurveTween {
 public:
  void Describe(Fields& fields) override;

  float fromValue = 0;
  float toValue = 1;

 private:
  void Start() override;
  void Apply(float value) override;
  void OnCurveEnd() override;

  Ref<Renderer> m_renderer;
};

}  // namespace hm
