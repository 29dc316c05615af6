// The game-over popup: go on from the checkpoint, or give up and return to the title.
#pragma once

#include "engine/scene/component.h"

namespace hm {

class Button;

class VNGameOverScript : public Component {
 public:
  void Describe(Fields& fields) override;

  void Init();
  void Continue();
  void Quit();

 private:
  void Start() override;
  void onQuitYes();
  void Report(std::string choice);

  Ref<Button> m_continueButton;
  Ref<Button> m_quitButton;
};

}  // namespace hm
