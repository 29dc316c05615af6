/*
 * Tests turned boxes for overlap by the separating axis theorem. WorldBox builds its box anew from
 * the object's transform on each call, and OverlapBox keeps the live colliders whose box meets the
 * given one. Boxes that only touch count as overlapping, since the test for a gap is strict.
 */
#include "engine/scene/box_collider.h"

#include <glm/common.hpp>
#include <glm/ext/quaternion_common.hpp>
#include <glm/geometric.hpp>

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace hm {
namespace {

Vec3 AxisOf(const OrientedBox& box, int index) {
  Vec3 axis{0};
  axis[index] = 1;
  return box.rotation * axis;
}

// The conjugate undoes the rotation only for a unit quaternion. The result grows with the
// direction's length, as the centre distance does, so directions need not be normalised.
float ReachAlong(const OrientedBox& box, Vec3 direction) {
  return glm::dot(glm::abs(glm::conjugate(box.rotation) * direction), box.halfExtents);
}

}  // namespace

HM_COMPONENT(BoxCollider);

// Two boxes are apart exactly when they are so along an axis of one, or across an axis of each.
bool OrientedBox::Overlaps(const OrientedBox& other) const {
  const auto apartAlong = [&](Vec3 direction) {
    return std::abs(glm::dot(other.center - center, direction)) >
           ReachAlong(*this, direction) + ReachAlong(other, direction);
  };
  for (int i = 0; i < 3; ++i) {
    if (apartAlong(AxisOf(*this, i)) || apartAlong(AxisOf(other, i))) return false;
    for (int j = 0; j < 3; ++j) {
      // Exactly parallel edges give a zero vector, and 0 > 0 reports no gap.
      if (apartAlong(glm::cross(AxisOf(*this, i), AxisOf(other, j)))) return false;
    }
  }
  return true;
}

void BoxCollider::Describe(Fields& fields) {
  fields("center", m_center);
  fields("size", m_size);
}

OrientedBox BoxCollider::WorldBox() const {
  // A mirroring scale must not give negative extents: size 2 at scale -3 becomes 3.
  return {transform().LocalToWorld(m_center), glm::abs(m_size * transform().WorldScale()) / 2.0f,
          transform().Rotation()};
}

std::vector<BoxCollider*> OverlapBox(const Scene& scene, const OrientedBox& box) {
  auto colliders = scene.FindComponents<BoxCollider>();
  std::erase_if(colliders, [&](BoxCollider* one) { return !one->Live() || !one->WorldBox().Overlaps(box); });
  return colliders;
}

}  // namespace hm
