// Components for a camera's object. While enabled they change what that camera and the layers under it have
// drawn.
#pragma once

#include "engine/scene/component.h"

namespace hm {

struct ScreenEffect;

class CameraEffect : public Component {
 public:
  virtual void AddTo(ScreenEffect& effect) const = 0;
};

// Blurs the whole picture.
class ScreenBlur : public CameraEffect {
 public:
  void Describe(Fields& fields) override;
  void AddTo(ScreenEffect& effect) const override;

 private:
  float m_spread = 0.7f;
};

// Darkens, blurs and splits the colours towards the corners. Every value runs from 0 to 1.
class Vignette : public CameraEffect {
 public:
  void Describe(Fields& fields) override;
  void AddTo(ScreenEffect& effect) const override;

  float intensity = 0.3f;
  float blur = 0;
  float blurSpread = 0.5f;
  float chromaticAberration = 0;
};

}  // namespace hm
