// Draws a posed rig without a graphics card, for portraits and contact sheets.
#pragma once

#include "engine/animation/skeleton.h"
#include "pack/rig/compiler.h"

namespace hm::pack {

// Poses the skeleton with the animations of "A+B+C", one over the other, each `progress` of the way through.
void PoseSkeleton(Skeleton& skeleton, std::string_view animations, float progress);

// What the skeleton shows of `area`, in the drawing's coordinates, as a picture of `size` over `ground`.
Image PaintRig(const CompiledRig& rig, const Skeleton& skeleton, const Rect& area, IVec2 size,
               uint32_t ground = 0);

}  // namespace hm::pack
