/*
 * Keeps position, rotation and scale relative to the parent and derives the world values by
 * walking up the parents. The local setters mark the cached matrix stale, here and in the
 * descendants, and WorldMatrix rebuilds it when next asked. The world setters convert their value
 * into the parent's space and pass it to the local ones.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/object.h"

namespace hm {
namespace {

Vec3 DivideOrZero(Vec3 value, Vec3 by) {
  // (6, 4, 2) by (2, 0, 1) gives (3, 0, 2), so a flattened axis does not turn into infinity or
  // NaN.
  for (int axis = 0; axis < 3; ++axis) value[axis] = by[axis] == 0 ? 0 : value[axis] / by[axis];
  return value;
}

}  // namespace

Quat FromEulerDegrees(Vec3 degrees) {
  const Vec3 radians = glm::radians(degrees);
  return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) *
         glm::angleAxis(radians.z, Vec3(0, 0, 1));
}

void Transform::SetLocalPosition(Vec3 position) {
  if (std::exchange(m_position, position) != position) Invalidate();
}

void Transform::SetLocalRotation(Quat rotation) {
  if (m_rotation == rotation) return;
  // Kept at unit length, so that rounding errors do not build up over repeated Rotate calls.
  m_rotation = glm::normalize(rotation);
  Invalidate();
}

void Transform::SetLocalScale(Vec3 scale) {
  if (std::exchange(m_scale, scale) != scale) Invalidate();
}

Quat Transform::Rotation() const { return Parent() ? Parent()->Rotation() * m_rotation : m_rotation; }

Vec3 Transform::WorldScale() const {
  return Parent() ? Parent()->WorldScale() * EffectiveScale() : EffectiveScale();
}

void Transform::SetPosition(Vec3 position) {
  SetLocalPosition(Parent() ? Parent()->WorldToLocal(position) : position);
}

void Transform::SetRotation(Quat rotation) {
  SetLocalRotation(Parent() ? glm::inverse(Parent()->Rotation()) * rotation : rotation);
}

void Transform::SetWorldScale(Vec3 scale) {
  SetLocalScale(Parent() ? DivideOrZero(scale, Parent()->WorldScale()) : scale);
}

void Transform::LookAt(Vec3 worldPoint) {
  const Vec3 to = worldPoint - Position();
  if (to == Vec3(0)) return;
  // A positive turn about x tips forward downwards, hence the minus: a point one unit straight
  // above gives atan2(-1, 0), -90 degrees.
  const float pitch = std::atan2(-to.y, std::hypot(to.x, to.z));
  SetRotation(FromEulerDegrees(glm::degrees(Vec3(pitch, std::atan2(to.x, to.z), 0))));
}

const Mat4& Transform::WorldMatrix() const {
  if (std::exchange(m_stale, false)) {
    Mat4 local = glm::mat4_cast(m_rotation);
    const Vec3 scale = EffectiveScale();
    // Scaling the columns makes the scale act before the rotation.
    for (int axis = 0; axis < 3; ++axis) local[axis] *= scale[axis];
    local[3] = Vec4(m_position, 1);
    m_world = Parent() ? Parent()->WorldMatrix() * local : local;
  }
  return m_world;
}

Vec3 Transform::WorldToLocal(Vec3 point) const {
  if (Parent()) point = Parent()->WorldToLocal(point);
  return DivideOrZero(glm::inverse(m_rotation) * (point - m_position), EffectiveScale());
}

const Transform* Transform::Parent() const {
  return m_object.Parent() ? &m_object.Parent()->transform() : nullptr;
}

// Below a stale transform all are stale already.
void Transform::Invalidate() {
  // WorldMatrix keeps this true: it refreshes stale parents whenever it refreshes a child.
  if (std::exchange(m_stale, true)) return;
  for (const auto& child : m_object.Children()) child->transform().Invalidate();
}

}  // namespace hm
