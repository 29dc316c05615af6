#include "media/tweens/curve_tweens.h"

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(CurveTweenAlpha);
HM_COMPONENT(CurveTweenScale);
HM_COMPONENT(CurveLightTween);

void CurveTween::Describe(Fields& fields) {
  fields.Required("curve", m_curve);
  fields("duration", m_duration);
}

void CurveTween::Update() {
  m_timeCounter += DeltaTime();
  Apply(m_curve.Evaluate(m_duration > 0 ? m_timeCounter / m_duration : 1));
  if (m_timeCounter >= m_duration) OnCurveEnd();
}

void OneShotCurveTween::Describe(Fields& fields) {
  CurveTween::Describe(fields);
  fields("trigger", m_trigger);
  fields.Handler("Play", this, &OneShotCurveTween::Play);
}

void OneShotCurveTween::OnCurveEnd() {
  SetEnabled(false);
  m_trigger();
}

void CurveTweenAlpha::Apply(float value) {
  if (!m_target) m_target.emplace(Owner());
  m_target->Set(value);
}

void CurveTweenScale::Describe(Fields& fields) {
  OneShotCurveTween::Describe(fields);
  fields("isX", m_isX);
  fields("isY", m_isY);
}

void CurveTweenScale::Start() { m_initialSize = Vec2(transform().LocalScale()); }

void CurveTweenScale::Apply(float value) {
  transform().SetLocalScale(Vec3(m_initialSize * Vec2(m_isX ? value : 1, m_isY ? value : 1), 0));
}

void CurveLightTween::Describe(Fields& fields) {
  CurveTween::Describe(fields);
  fields("fromValue", fromValue);
  fields("toValue", toValue);
}

void CurveLightTween::Start() { m_renderer = Owner().GetComponent<Renderer>(); }

void CurveLightTween::Apply(float value) {
  if (m_renderer) m_renderer->GetMaterial().SetFloat("_Light", fromValue + value * (toValue - fromValue));
}

void CurveLightTween::OnCurveEnd() {
  m_timeCounter = 0;
  setDuration(static_cast<float>(engine().random().Range(2, 5)));
}

}  // namespace hm
