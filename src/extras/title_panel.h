// A screen that lives in the title scene, which shows and hides it. It can also be opened as a popup.
#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace hm {

class TitlePanel : public Component {
 public:
  void Describe(Fields& fields) override;
  void ClosePanel();

 protected:
  // Leaves a control of the screen faint and out of use.
  static void Dim(Object& control);

 private:
  Signal<> m_onClose;
};

}  // namespace hm
