// The base of the popups that decide for themselves what the back key does to them.
#pragma once

#include "engine/scene/component.h"

namespace hm {

class PopupObjBase : public Component {
 public:
  // Called for the top popup, if it was opened as one that the player may close.
  virtual void ClosePopup() = 0;
};

}  // namespace hm
