#include "media/tweens/tween_transform.h"

#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(TweenMove);
HM_COMPONENT(TweenScale);

void TweenMove::Describe(Fields& fields) {
  Tween::Describe(fields);
  fields("fromPosition", fromPosition);
  fields("toPosition", toPosition);
  fields("objSpeed", objSpeed);
  fields("isLocalPosition", isLocalPosition);
  fields.Handler("DoMove", this, &TweenMove::DoMove);
}

void TweenMove::DoMove(float speed) {
  objSpeed = speed;
  Restart();
}

void TweenMove::Apply(float t) {
  isLocalPosition ? setLocalPosition(m_ends.At(t)) : setObjectPosition(m_ends.At(t));
}

void TweenScale::Describe(Fields& fields) {
  Tween::Describe(fields);
  fields("fromScale", fromScale);
  fields("toScale", toScale);
  fields("scaleSpeed", scaleSpeed);
}

}  // namespace hm
