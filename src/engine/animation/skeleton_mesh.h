// Turns a posed skeleton into textured triangles, slot by slot, for whoever draws it.
#pragma once

#include <span>

#include "engine/animation/skeleton.h"
#include "engine/render/draw_list.h"

namespace hm {

// The triangles of one slot. Keep one between frames: it reuses its memory.
struct SlotMesh {
  // False when the slot shows nothing.
  bool Build(const Skeleton& skeleton, size_t slot);

  std::vector<MeshVertex> vertices;  // in the skeleton's units
  std::span<const uint16_t> triangles;
  Color color;
  int page = 0;
  bool additive = false;
};

}  // namespace hm
