/*
 * Drives alpha, and in one case scale, from a sine of accumulated time, copies a parent's alpha
 * and sets up a blur material. The sine effects advance a phase held in m_DeltaTime by the frame
 * time in Update and write through renderer(). Blurring does not run by itself: it happens when
 * ApplyBlur is called with a material.
 */
#include "stage/effects/sprite_effects.h"

#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/ui/graphic.h"
#include "media/sound/sound_service.h"

namespace hm {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The sine turns at pi/2 and then every pi, so this gives the phase passed since the last peak or
// trough. It falls when a turn goes by: 1.5 gives 3.07, 1.6 gives 0.03.
float SinceLastTurn(float phase) { return std::fmod(phase + kPi / 2, kPi); }

Color ColorOf(const Object* object) {
  // No parent, or one without a colour, counts as opaque white.
  if (!object) return kWhite;
  if (const auto* sprite = object->GetComponent<SpriteRenderer>()) return sprite->GetColor();
  if (const auto* graphic = object->GetComponent<Graphic>()) return graphic->GetColor();
  return kWhite;
}

}  // namespace

HM_COMPONENT(CandleLightScript);
HM_COMPONENT(AlphaPingPongScript);
HM_COMPONENT(SpriteRendererPingPongAlphaScale);
HM_COMPONENT(FollowParentAlpha);
HM_COMPONENT(BlurEffect);

SpriteRenderer& SpriteEffect::renderer() const { return Owner().GetOrAddComponent<SpriteRenderer>(); }

void CandleLightScript::Start() { m_DeltaTime = engine().random().Range(0, 999); }

void CandleLightScript::Update() {
  m_DeltaTime += DeltaTime();
  // Alpha stays between 0.15 and 0.35.
  renderer().SetAlpha(std::abs(std::sin(m_DeltaTime)) * 0.2f + 0.15f);
}

void AlphaPingPongScript::Describe(Fields& fields) {
  fields("amplitude", m_Amplitude);
  fields("additionalMagnitude", m_AdditionalMagnitude);
  fields("deltaTime", m_DeltaTime);
  fields("isPlaySound", m_isPlaySound);
}

void AlphaPingPongScript::Update() {
  const float before = SinceLastTurn(m_DeltaTime);
  m_DeltaTime += DeltaTime() * m_AdditionalMagnitude;
  if (m_isPlaySound && SinceLastTurn(m_DeltaTime) < before) {
    // Past a trough, at 3pi/2, the phase lies above pi; past a peak, at pi/2, it lies below.
    const bool swingsBack = std::fmod(m_DeltaTime, 2 * kPi) > kPi;
    Service::Get<SoundService>().PlayOneShot(swingsBack ? "chandelier" : "chandelier2");
  }
  renderer().SetAlpha(m_Amplitude * std::sin(m_DeltaTime));
}

void SpriteRendererPingPongAlphaScale::Describe(Fields& fields) {
  fields("amplitude", m_Amplitude);
  fields("magnitude", m_Magnitude);
  fields("normalAlpha", m_NormalAlpha);
}

void SpriteRendererPingPongAlphaScale::Start() { m_StartFloat = transform().LocalScale().x; }

void SpriteRendererPingPongAlphaScale::Update() {
  m_DeltaTime += DeltaTime() * m_Magnitude;
  // Amplitude scales the phase, not the size: the swell stays within -1 to 1 whatever its value.
  const float swell = std::sin(m_DeltaTime * m_Amplitude);
  transform().SetLocalScale({m_StartFloat + swell, m_StartFloat + swell, 0});
  renderer().SetAlpha(m_NormalAlpha * swell);
}

void FollowParentAlpha::Update() {
  const Color color = ColorOf(&Owner()).WithAlpha(ColorOf(Owner().Parent()).a);
  if (auto* const sprite = Owner().GetComponent<SpriteRenderer>()) sprite->SetColor(color);
  if (auto* const graphic = Owner().GetComponent<Graphic>()) graphic->SetColor(color);
}

void BlurEffect::Describe(Fields& fields) {
  fields("blurAmount", m_blurAmount);
  fields("defaultScaleRatio", m_defaultScaleRatio);
}

void BlurEffect::ApplyBlur(Material* material) const {
  if (!material) return LogError("{} has no material to blur", Owner().Path());
  material->program = Program::Blur;
  material->SetFloat("_BlurAmount", m_defaultScaleRatio * m_blurAmount);
}

void BlurEffect::ApplyBlur(Material* material, float amount) {
  // A missing material leaves the stored amount as it was; the call below still logs the error.
  if (material) m_blurAmount = amount;
  ApplyBlur(material);
}

}  // namespace hm
