// Effects on the transparency or sharpness of what their object shows. Templates set them up.
#pragma once

#include "engine/scene/component.h"

namespace hm {

class SpriteRenderer;
struct Material;

// The base of the effects that need a sprite on their object.
class SpriteEffect : public Component {
 protected:
  SpriteRenderer& renderer() const;
};

// The glow of a flame, out of step with its neighbours.
class CandleLightScript : public SpriteEffect {
  void Start() override;
  void Update() override;

  float m_DeltaTime = 0;
};

// The gleam of a swinging chandelier, which may creak where the swing turns.
class AlphaPingPongScript : public SpriteEffect {
  void Describe(Fields& fields) override;
  void Update() override;

  float m_Amplitude = 1;
  float m_AdditionalMagnitude = 1;  // Radians a second.
  float m_DeltaTime = 0;
  bool m_isPlaySound = false;
};

// Swells as it appears and shrinks as it fades.
class SpriteRendererPingPongAlphaScale : public SpriteEffect {
  void Describe(Fields& fields) override;
  void Start() override;
  void Update() override;

  float m_StartFloat = 1;
  float m_DeltaTime = 0;
  float m_Amplitude = 1;
  float m_Magnitude = 1;
  float m_NormalAlpha = 1;
};

// Gives the sprite or graphic of its object the alpha of its parent's.
class FollowParentAlpha : public Component {
  void Update() override;
};

class BlurEffect : public Component {
 public:
  void Describe(Fields& fields) override;
  void ApplyBlur(Material* material) const;
  void ApplyBlur(Material* material, float amount);
  float blurAmount() const { return m_blurAmount; }
  void setBlurAmount(float amount) { m_blurAmount = amount; }

 private:
  float m_blurAmount = 15;
  float m_defaultScaleRatio = 0.0001f;
};

}  // namespace hm
