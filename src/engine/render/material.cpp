/*
 * Reads and writes a material's float parameters by name, through one lookup that yields a pointer
 * to the member.
 */
#include "engine/render/material.h"

#include "engine/core/log.h"

namespace hm {
namespace {

// Null for an unknown name: setting then changes nothing, and getting returns 0.
float Material::* FindParameter(std::string_view name) {
  if (name == "_Light") return &Material::light;
  if (name == "_BlurAmount") return &Material::blurAmount;
  LogError("A material has no parameter \"{}\"", name);
  return nullptr;
}

}  // namespace

void Material::SetFloat(std::string_view name, float value) {
  if (const auto parameter = FindParameter(name)) this->*parameter = value;
}

float Material::GetFloat(std::string_view name) const {
  const auto parameter = FindParameter(name);
  return parameter ? this->*parameter : 0;
}

}  // namespace hm
