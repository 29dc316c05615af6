// The transparency of whatever an object shows. The tweens that fade an object each own one.
#pragma once

#include <functional>

namespace hm {

class Object;

class Opacity {
 public:
  // Looks for, in this order: a skeleton, a group, an interface graphic, a sprite, a mesh.
  explicit Opacity(Object& object);

  // 0 when the object shows nothing.
  float Get() const { return m_get(); }
  void Set(float alpha) { m_set(alpha); }

 private:
  template <class Target>
  bool Bind(Object& object);

  std::function<float()> m_get = [] { return 0.0f; };
  std::function<void(float)> m_set = [](float) {};
};

}  // namespace hm
