// The small components that the minigames' templates are furnished with.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace hm {

class Scene;
class TweenFade;
class TweenMove;

// A word over a button. It is the pattern for copies that float away from it, one for each tap.
class QuicktimeTapText : public Component {
 public:
  void Describe(Fields& fields) override;

  void LaunchCopy(Object& parent) const;
  float FadeTime() const;
  void Move();
  void OnDoneFade();

 private:
  Ref<TweenFade> m_fade;
  Ref<TweenMove> m_move;
};

// Brings the ghost nearer over ten seconds, with the tweens on its object.
class GhostLimpingHandlerQTEOne : public Component {
 public:
  void Limping();

 private:
  void Start() override { Limping(); }
};

// Moves and turns its object by a share of a set amount, gliding after the share it was last given.
class PoseBlend : public Component {
 public:
  void Describe(Fields& fields) override;
  void SetBlend(float share) { m_wanted = share; }

 private:
  void Awake() override;
  void LateUpdate() override;

  Vec3 m_move{0};
  Vec2 m_angles{0};  // At a share of 0 and of 1.
  Vec3 m_rest{0};
  float m_share = 0;
  float m_wanted = 0;
};

// The word that covers the cut from a minigame back to the story, and then fades.
class QuicktimeVerdict : public Component {
 public:
  static void Show(Scene& scene, bool won);

  void Describe(Fields& fields) override;

 private:
  void Dismiss();

  Ref<Object> m_won, m_lost;
};

}  // namespace hm
