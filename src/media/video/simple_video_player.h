// Plays a shipped video in its object's image until it ends or any key is pressed, then calls back and
// destroys the object.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "framework/services/korv_action.h"

namespace hm {

class SimpleVideoPlayer : public Component {
 public:
  void Init(std::string fileName, KorvAction callback);

 private:
  Routine PlayVideo(std::string fileName, KorvAction callback);
};

}  // namespace hm
