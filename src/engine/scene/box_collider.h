// A box about an object, and the query that finds the boxes overlapping another one.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace hm {

class Scene;

struct OrientedBox {
  Vec3 center{0};
  Vec3 halfExtents{0};
  Quat rotation{1, 0, 0, 0};

  bool Overlaps(const OrientedBox& other) const;
};

class BoxCollider : public Component {
 public:
  void Describe(Fields& fields) override;

  OrientedBox WorldBox() const;

 private:
  Vec3 m_center{0};
  Vec3 m_size{1};
};

// The enabled colliders on active objects that overlap `box`, in the scene's order.
std::vector<BoxCollider*> OverlapBox(const Scene& scene, const OrientedBox& box);

}  // namespace hm
