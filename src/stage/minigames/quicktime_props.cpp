/*
 * Gives the minigames their small motions. A tapped word sends off copies of itself: LaunchCopy
 * makes one, Move starts its two tweens, and the end of the fade destroys it. The ghost's approach
 * is likewise left to tweens, while PoseBlend works out its pose every frame. The verdict is made
 * by a static call and stays until Dismiss.
 */
#include "stage/minigames/quicktime_props.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "media/tweens/tween_fade.h"
#include "media/tweens/tween_transform.h"

namespace hm {

HM_COMPONENT(QuicktimeTapText);
HM_COMPONENT(GhostLimpingHandlerQTEOne);
HM_COMPONENT(PoseBlend);
HM_COMPONENT(QuicktimeVerdict);

void QuicktimeTapText::Describe(Fields& fields) {
  fields.Required("fade", m_fade);
  fields.Required("move", m_move);
  fields.Handler("OnDoneFade", this, &QuicktimeTapText::OnDoneFade);
}

void QuicktimeTapText::LaunchCopy(Object& parent) const {
  Object* const copy = Owner().scene().Instantiate("Minigames/TapText", &parent);
  if (!copy) return;
  copy->GetComponent<Text>()->SetText(Owner().GetComponent<Text>()->GetText());
  // Set before Move, which takes the copy's present place as the start of its rise.
  copy->transform().SetPosition(transform().Position());
  copy->GetComponent<QuicktimeTapText>()->Move();
}

float QuicktimeTapText::FadeTime() const { return m_fade->fadeTime; }

void QuicktimeTapText::Move() {
  m_move->fromPosition = transform().Position();
  m_move->toPosition = m_move->fromPosition + Vec3(0, 100, 0);
  m_fade->SetEnabled(true);
  m_move->SetEnabled(true);
}

void QuicktimeTapText::OnDoneFade() { Owner().Destroy(); }

void GhostLimpingHandlerQTEOne::Limping() {
  // A speed of 0.1 covers the whole way in 1 / 0.1 = 10 seconds, for place and size alike.
  constexpr float kSpeed = 0.1f;
  auto& move = Owner().GetOrAddComponent<TweenMove>();
  move.isLocalPosition = true;
  move.fromPosition = transform().LocalPosition();
  move.toPosition = {0.08f, -1.9f, 0};
  move.DoMove(kSpeed);

  auto& scale = Owner().GetOrAddComponent<TweenScale>();
  scale.fromScale = Vec2(transform().LocalScale());
  scale.toScale = Vec2(0.061f);
  scale.scaleSpeed = kSpeed;
  scale.SetEnabled(true);
}

void PoseBlend::Describe(Fields& fields) {
  fields("move", m_move);
  fields("angles", m_angles);
  // A share from the template is also the target, so the object starts in that pose and does not
  // glide back to 0.
  if (fields("share", m_share)) m_wanted = m_share;
  fields.Handler("SetBlend", this, &PoseBlend::SetBlend);
}

// LateUpdate adds its offset to this fixed place, so the offsets do not pile up from frame to
// frame.
void PoseBlend::Awake() { m_rest = transform().LocalPosition(); }

void PoseBlend::LateUpdate() {
  constexpr float kGlideRate = 12;
  // At 60 frames a second this closes 12 / 60 = 0.2 of the gap each frame: from 0 towards 1 it
  // gives 0.2, 0.36, 0.488.
  m_share = Lerp(m_share, m_wanted, kGlideRate * DeltaTime());
  transform().SetLocalPosition(m_rest + m_move * m_share);
  transform().SetLocalAngle(Lerp(m_angles.x, m_angles.y, m_share));
}

void QuicktimeVerdict::Show(Scene& scene, bool won) {
  const Object* const object = scene.Instantiate("Minigames/Verdict");
  if (!object) return;
  const QuicktimeVerdict& verdict = *object->GetComponent<QuicktimeVerdict>();
  (won ? verdict.m_won : verdict.m_lost)->SetActive(true);
}

void QuicktimeVerdict::Describe(Fields& fields) {
  fields.Required("won", m_won);
  fields.Required("lost", m_lost);
  fields.Handler("Dismiss", this, &QuicktimeVerdict::Dismiss);
}

void QuicktimeVerdict::Dismiss() { Owner().Destroy(); }

}  // namespace hm
