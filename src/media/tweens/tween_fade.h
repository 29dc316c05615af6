// Fades its object and reports (true). Enabling it starts a fade, so a template that wants none at first
// says enabled="false".
#pragma once

#include <optional>

#include "media/tweens/opacity.h"
#include "media/tweens/tween.h"

namespace hm {

class TweenFade : public Tween {
 public:
  void Describe(Fields& fields) override;

  // Starts a fade unless one is running.
  void Init() { SetEnabled(true); }
  // Starts a fade in place of any that is running.
  void ForceExecuteFade() { Restart(); }

  // From 0 to 1, and from 1 to 0. They end with the fade.
  Routine FadeInRoutine(float time) { return FadeRoutine(0, 1, time); }
  Routine FadeOutRoutine(float time) { return FadeRoutine(1, 0, time); }

  float alpha() { return Target().Get(); }
  void setAlpha(float value) { Target().Set(value); }

  float fadeTime = 0.5f;
  float fromAlpha = 1;
  float toAlpha = 0;

 private:
  Routine FadeRoutine(float from, float to, float time);
  Opacity& Target();

  void TakeEnds() override;
  float Progress(float seconds) const override { return m_runTime > 0 ? seconds / m_runTime : 1; }
  void Apply(float t) override { setAlpha(m_ends.At(t)); }
  KorvArgs FinishValues() const override { return {true}; }

  std::optional<Opacity> m_target;
  Ends<float> m_ends;
  float m_runTime = 0;
};

}  // namespace hm
