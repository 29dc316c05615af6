// Where an object is, relative to its parent and in the world. Every object owns one.
#pragma once

#include "engine/core/math.h"

namespace hm {

class Object;

// Turns about z, then x, then y; a positive z turns anticlockwise on screen.
Quat FromEulerDegrees(Vec3 degrees);

// x is right, y is up and z is forward, into the screen. A z scale of 0 acts as 1.
class Transform {
 public:
  explicit Transform(Object& object) : m_object(object) {}

  Vec3 LocalPosition() const { return m_position; }
  Quat LocalRotation() const { return m_rotation; }
  Vec3 LocalScale() const { return m_scale; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);
  void SetLocalAngle(float degreesAboutZ) { SetLocalRotation(FromEulerDegrees({0, 0, degreesAboutZ})); }

  Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
  Quat Rotation() const;
  // Exact unless an ancestor is both turned and unevenly scaled.
  Vec3 WorldScale() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetWorldScale(Vec3 scale);

  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  // About the object's own axes.
  void Rotate(Vec3 eulerDegrees) { SetLocalRotation(m_rotation * FromEulerDegrees(eulerDegrees)); }
  void LookAt(Vec3 worldPoint);

  const Mat4& WorldMatrix() const;
  Vec3 LocalToWorld(Vec3 point) const { return Vec3(WorldMatrix() * Vec4(point, 1)); }
  // An axis that is scaled to nothing maps to 0.
  Vec3 WorldToLocal(Vec3 point) const;

 private:
  friend class Object;

  const Transform* Parent() const;
  Vec3 EffectiveScale() const { return {m_scale.x, m_scale.y, m_scale.z == 0 ? 1 : m_scale.z}; }
  void Invalidate();

  Object& m_object;
  Vec3 m_position{0};
  Quat m_rotation{1, 0, 0, 0};
  Vec3 m_scale{1};
  mutable Mat4 m_world{1};
  mutable bool m_stale = true;
};

}  // namespace hm
