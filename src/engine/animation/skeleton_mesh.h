// Turns a posed skeleton into textured triangles, slot by slot, for whoever draws it.
#pragma once

#include <span>

#include "engine/animation/skeleton.h"
#include "engine/render/draw_list.h"

namespace hm {

// The triangles of one slot, or of one piece of its picture. Keep one between frames: it reuses its memory.
struct SlotMesh {
  // False when the slot shows nothing, or its picture has no such piece. Piece 0 is the picture's own region.
  bool Build(const Skeleton& skeleton, size_t slot, size_t piece = 0);

  std::vector<MeshVertex> vertices;  // in the skeleton's units
  std::span<const uint16_t> triangles;
  Color color;
  int page = 0;
  bool additive = false;
};

}  // namespace hm
