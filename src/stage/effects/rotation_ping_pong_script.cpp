/*
 * Advances a phase each frame and sets the object's angle to the amplitude times its sine. The
 * phase before the step is kept so that CreakAtTurn can tell whether a turn was passed.
 */
#include "stage/effects/rotation_ping_pong_script.h"

#include <cmath>
#include <numbers>

#include "engine/scene/fields.h"
#include "framework/services/runtime.h"
#include "media/sound/sound_service.h"

namespace hm {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float halfPI = pi / 2;

}  // namespace

HM_COMPONENT(RotationPingPongScript);

RotationPingPongScript::Wiring& RotationPingPongScript::Hooks() { return Runtime::Static<Wiring>(); }

void RotationPingPongScript::Describe(Fields& fields) {
  fields("amplitude", m_Amplitude);
  fields("additionalMagnitude", m_AdditionalMagnitude);
  fields("isPlaySound", isPlaySound);
  fields.Handler("ToggleSound", this, &RotationPingPongScript::ToggleSound);
}

void RotationPingPongScript::Update() {
  const float previousPhase = m_DeltaTime;
  m_DeltaTime += DeltaTime() * m_AdditionalMagnitude;
  // The hook is tested before the call, because calling an empty std::function throws.
  if (isPlaySound && Hooks().isLoadingDone && Hooks().isLoadingDone()) CreakAtTurn(previousPhase);
  transform().SetLocalAngle(m_Amplitude * std::sin(m_DeltaTime));
}

void RotationPingPongScript::CreakAtTurn(float previousPhase) const {
  // The shift puts the turns on multiples of pi, where the remainder drops. From 1.5 to 1.6 it
  // falls from 3.07 to 0.03, so a turn was passed.
  if (std::fmod(m_DeltaTime + halfPI, pi) >= std::fmod(previousPhase + halfPI, pi)) return;
  Service::Get<SoundService>().PlayOneShot(std::fmod(m_DeltaTime, 2 * pi) > pi ? "chandelier"
                                                                               : "chandelier2");
}

}  // namespace hm
