// Turns a rig's source into what the game loads.
#pragma once

#include "engine/animation/skeleton_data.h"
#include "pack/rig/pages.h"
#include "pack/rig/source.h"

namespace hm::pack {

struct CompiledRig {
  std::string skeleton;  // packed
  AtlasPages atlas;
  std::shared_ptr<const SkeletonData> data;  // the two, read back as the game reads them
  Rect page;                                 // of the drawing
  Vec2 origin{0};                            // the point of the drawing that the rig stands on
};

CompiledRig CompileRig(const RigSource& source);

}  // namespace hm::pack
