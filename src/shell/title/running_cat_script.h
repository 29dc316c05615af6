// The intro effect in which a cat bolts across the title. The new game starts when it is out of sight.
#pragma once

#include "engine/scene/component.h"

namespace hm {

class Renderer;

class RunningCatScript : public Component {
 public:
  void Describe(Fields& fields) override;

  void InitiateCat();
  void RunCat();
  void StartFunction();

 private:
  void Update() override;

  float m_MoveSpeed = 0;
  bool m_StartActivated = false;
  bool m_GoLeft = false;
  bool m_Run = false;
  Ref<Renderer> m_MeshRenderer;
};

}  // namespace hm
