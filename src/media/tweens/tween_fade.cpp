#include "media/tweens/tween_fade.h"

#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(TweenFade);

void TweenFade::Describe(Fields& fields) {
  Tween::Describe(fields);
  fields("fadeTime", fadeTime);
  fields("fromAlpha", fromAlpha);
  fields("toAlpha", toAlpha);
  fields.Handler("ForceExecuteFade", this, &TweenFade::ForceExecuteFade);
}

Routine TweenFade::FadeRoutine(float from, float to, float time) {
  // Taking over from where a running fade has got to avoids a flash.
  fromAlpha = Enabled() ? alpha() : from;
  toAlpha = to;
  fadeTime = time;
  Restart();
  co_await UntilFinished(this);
}

Opacity& TweenFade::Target() { return m_target ? *m_target : m_target.emplace(Owner()); }

void TweenFade::TakeEnds() {
  m_ends = Directed(fromAlpha, toAlpha);
  m_runTime = fadeTime;
}

}  // namespace hm
