/*
 * Builds the drawable geometry of one slot piece from a skeleton's current bones. Each call
 * overwrites the mesh's colour, and on success its page, blend, triangles and vertices too, so a
 * caller draws one result before building the next. Vertices start on the slot's bone and may lean
 * towards a second one.
 */
#include "engine/animation/skeleton_mesh.h"

namespace hm {
namespace {

const WeightedVertex kCorners[] = {{{0, 0}}, {{1, 0}}, {{1, 1}}, {{0, 1}}};
constexpr uint16_t kQuad[] = {0, 1, 2, 2, 3, 0};

}  // namespace

bool SlotMesh::Build(const Skeleton& skeleton, size_t slot, size_t piece) {
  const Attachment* attachment = skeleton.Slots()[slot].attachment;
  const SlotData& data = skeleton.Data().slots[slot];
  const BoneWorld& bone = skeleton.Bones()[data.bone].world;
  color = bone.color * skeleton.Slots()[slot].color;
  // With two pieces, 0 to 2 build and 3 returns false, which ends a caller's loop.
  if (!attachment || color.a <= 0 || piece > attachment->pieces.size()) return false;

  const bool plain = attachment->vertices.empty();
  triangles = plain ? std::span<const uint16_t>(kQuad) : attachment->triangles;
  const AtlasRegion& region = piece == 0 ? attachment->region : attachment->pieces[piece - 1].region;
  page = region.page;
  additive = data.additive;

  const BoneWorld& bend = skeleton.Bones()[attachment->bendBone].world;
  const Rect &bounds = piece == 0 ? attachment->bounds : attachment->pieces[piece - 1].bounds,
             &uv = region.uv;
  vertices.clear();
  for (const WeightedVertex& vertex :
       plain ? std::span<const WeightedVertex>(kCorners) : attachment->vertices) {
    // Picture places run downwards, bounds upwards: place (0, 0) lands on the left edge at
    // bounds.max.y.
    const Vec2 local = bounds.min + bounds.Size() * Vec2(vertex.place.x, 1 - vertex.place.y);
    Vec2 position = bone.Place(local);
    if (vertex.weight > 0)
      position = Lerp(position, bend.Place(local + attachment->bendOffset), vertex.weight);
    vertices.push_back({position, uv.min + uv.Size() * vertex.place});
  }
  return true;
}

}  // namespace hm
