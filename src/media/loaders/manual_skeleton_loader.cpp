/*
 * Turns an atlas text, a skeleton text and page textures into rig data in two steps: first the
 * atlas with its material, then the skeleton data that takes the atlas over.
 */
#include "media/loaders/manual_skeleton_loader.h"

#include "engine/io/asset.h"
#include "framework/services/d.h"

namespace hm::ManualSkeletonLoader {
namespace {

Program FindProgram(std::string_view name) {
  if (name == "blur") return Program::Blur;
  if (name == "lit") return Program::Lit;
  // The default name matches neither test above, so it is kept out of the error here: "sprite"
  // passes silently, while another unmatched name is logged and drawn as a sprite.
  if (name != kDefaultProgram) D::Error(fmt::format("There is no rendering program \"{}\"", name));
  return Program::Sprite;
}

}  // namespace

AtlasAsset CreateAtlasAsset(const TextAsset& atlasText, const Textures& textures,
                            std::string_view programName, Color tint) {
  const Material material{.program = FindProgram(programName), .tint = tint};
  AtlasAsset atlas{atlasText.text};
  // The pages keep the order of the textures and share one material, so program and tint hold for
  // the whole rig.
  for (const std::shared_ptr<Texture>& texture : textures) atlas.pages.push_back({texture, material});
  return atlas;
}

std::shared_ptr<SkeletonDataAsset> CreateSkeletonData(const TextAsset& skeletonText, AtlasAsset atlas) {
  return SkeletonDataAsset::Create(skeletonText, std::move(atlas));
}

std::shared_ptr<SkeletonDataAsset> CreateSkeletonDataAsset(const TextAsset& atlasText,
                                                           const TextAsset& skeletonText,
                                                           const Textures& textures,
                                                           std::string_view programName, Color tint) {
  return CreateSkeletonData(skeletonText, CreateAtlasAsset(atlasText, textures, programName, tint));
}

}  // namespace hm::ManualSkeletonLoader
