// The scripts of the seven backgrounds that change while they are on screen. Each sits on the root of its
// template and refers to parts of it.
#pragma once

#include "stage/scenes/vn_background_control.h"

namespace hm {

class CurveTweenAlpha;
class SkeletonAnimation;
class SpriteRenderer;
class TweenFade;
class TweenMove;

// A background whose only action, unless it says otherwise, enters state 1.
class ScriptedBackground : public VNBackgroundControl {
 public:
  void changeState(int32_t state) final;

 protected:
  bool HasStateAction(int32_t number) const override { return number == 1; }
  virtual void Show(int32_t state) = 0;
};

// A room in which the ghost lunges at the player, through a flash of red.
class HauntedBackground : public ScriptedBackground {
 public:
  void Describe(Fields& fields) override;

 protected:
  void Start() override;
  void Lunge();
  void PlaceGhost(Vec2 position, float scale, std::string_view animation);

  Ref<Object> m_ghost;
  Ref<Object> m_BloodVignette;

 private:
  Ref<SkeletonAnimation> m_ghostAnimation;
  Ref<TweenFade> m_RedTransition;
  Ref<SpriteRenderer> m_Background;
};

// 1: the ghost lunges. 2: she stands far off. 3: she is gone.
class VNBGAtticScript : public HauntedBackground {
  bool HasStateAction(int32_t number) const override { return number <= 3; }
  void Show(int32_t state) override;
};

// 1: the ghost lunges.
class VNBGMansionKitchenDark : public HauntedBackground {
  void Describe(Fields& fields) override;
  void Start() override;
  void Show(int32_t state) override;

  Ref<SpriteRenderer> m_Window;
};

// 1: the doors open. 2: they close.
class VNBGBasementElevator : public ScriptedBackground {
  void Describe(Fields& fields) override;
  bool HasStateAction(int32_t number) const override { return number <= 2; }
  void Show(int32_t state) override;

  Ref<TweenMove> m_DoorRight, m_DoorLeft;
};

// 1: rain and fog.
class VNBGMansionExteriorNight : public ScriptedBackground {
  void Describe(Fields& fields) override;
  void Show(int32_t state) override;

  Ref<Object> m_RainObject, m_FogObject;
};

// 1: a light flashes in the attic, and the state is 0 again.
class VNBGMansionScript : public ScriptedBackground {
 public:
  // Flashes the main light for ever.
  Routine mainFlash();

 private:
  void Describe(Fields& fields) override;
  void Show(int32_t state) override;

  Ref<CurveTweenAlpha> m_mainLight, m_ghostLight;
};

// 1: the mirror is gone.
class VNBGMansionStudy : public ScriptedBackground {
  void Describe(Fields& fields) override;
  void Show(int32_t state) override;

  Ref<Object> m_mirror;
};

// 1: swept clean, with the study's mirror in it.
class VNBGMansionWineCellar : public ScriptedBackground {
  void Describe(Fields& fields) override;
  void Show(int32_t state) override;

  Ref<Object> m_mirror, m_particles, m_cobWebs;
};

}  // namespace hm
