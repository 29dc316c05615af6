/*
 * Lets each component write its strengths into the one ScreenEffect that its camera gathers;
 * ScreenBlur and Vignette share blurSpread there, so the larger wins, while a later Vignette
 * replaces the other values of an earlier one.
 */
#include "engine/render/camera_effects.h"

#include "engine/render/draw_list.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(ScreenBlur);
HM_COMPONENT(Vignette);

void ScreenBlur::Describe(Fields& fields) { fields("spread", m_spread); }

void ScreenBlur::AddTo(ScreenEffect& effect) const {
  effect.blur = 1;
  effect.blurSpread = std::max(effect.blurSpread, m_spread);
}

void Vignette::Describe(Fields& fields) {
  fields("intensity", intensity);
  fields("blur", blur);
  fields("blurSpread", blurSpread);
  fields("chromaticAberration", chromaticAberration);
}

void Vignette::AddTo(ScreenEffect& effect) const {
  effect.vignette = intensity;
  effect.edgeBlur = blur;
  effect.blurSpread = std::max(effect.blurSpread, blurSpread);
  effect.chromaticAberration = chromaticAberration;
}

}  // namespace hm
