// A rig ready to be shown: its data together with the textures of its atlas. Shared by the renderers that
// show it.
#pragma once

#include "engine/animation/skeleton_data.h"
#include "engine/render/material.h"

namespace hm {

class Assets;
class Sprite;
class Texture;
struct TextAsset;

struct AtlasPage {
  std::shared_ptr<Texture> texture;
  Material material;  // its tint and its program are used
};

struct AtlasAsset {
  std::string text;
  std::vector<AtlasPage> pages;
};

struct SkeletonDataAsset {
  std::shared_ptr<const SkeletonData> data;
  std::vector<AtlasPage> pages;

  // Both give null, with a logged error, when something is missing or damaged.
  static std::shared_ptr<SkeletonDataAsset> Create(const TextAsset& skeleton, AtlasAsset atlas);
  // "title/cat" of the built-in resources, or "STEMrig:door", whose pages are in STEMtex.
  static std::shared_ptr<SkeletonDataAsset> Load(Assets& assets, const std::string& address);
  static std::vector<std::shared_ptr<Sprite>> LoadPages(Assets& assets, std::string address);
};

}  // namespace hm
