// The "animations" of a rig source.
#pragma once

#include "engine/animation/skeleton_data.h"
#include "pack/files.h"

namespace hm::pack {

// Adds them to a rig that has its bones and slots. In a `chain`, each starts where the one before it ended.
void CompileAnimations(const Json& animations, bool chain, SkeletonData& rig);

}  // namespace hm::pack
