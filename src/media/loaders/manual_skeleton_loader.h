// Builds a rig from its texts and page textures. The renderer that is given the result keeps it alive.
#pragma once

#include <string_view>

#include "engine/animation/skeleton_asset.h"

namespace hm::ManualSkeletonLoader {

using Textures = std::vector<std::shared_ptr<Texture>>;

// The others are "blur" and "lit".
inline constexpr std::string_view kDefaultProgram = "sprite";

// An unknown program is logged, and the default takes its place.
AtlasAsset CreateAtlasAsset(const TextAsset& atlasText, const Textures& textures,
                            std::string_view programName, Color tint);

// Both give null, with the reason logged, for a damaged text.
std::shared_ptr<SkeletonDataAsset> CreateSkeletonData(const TextAsset& skeletonText, AtlasAsset atlas);
std::shared_ptr<SkeletonDataAsset> CreateSkeletonDataAsset(const TextAsset& atlasText,
                                                           const TextAsset& skeletonText,
                                                           const Textures& textures,
                                                           std::string_view programName, Color tint);

}  // namespace hm::ManualSkeletonLoader
