// How a picture is coloured and combined with what lies under it. A plain value: each renderer has its own.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace hm {

enum class Blend { Alpha, Additive, Multiply };

enum class Program {
  Sprite,
  Blur,  // softened by "_BlurAmount"
  Lit,   // shaded by the scene's lights
};

struct Material {
  Blend blend = Blend::Alpha;
  Program program = Program::Sprite;
  Color tint = kWhite;
  float light = 1;       // "_Light": a factor on the brightness
  float blurAmount = 0;  // "_BlurAmount": a distance in texture coordinates

  // An unknown name is a logged error.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
};

}  // namespace hm
