// The popup that plays the opening video over the title, between fades, and then brings the title's music
// back.
#pragma once

#include "engine/scene/component.h"

namespace hm {

class RotationPingPongScript;

class TrailerFullScreenScript : public Component {
 public:
  void Describe(Fields& fields) override;

  // The chandelier, if there is one, is silent meanwhile.
  void Init(RotationPingPongScript* chandelierScript);

 private:
  void OnStart();
  void OnEnd();
  void OnDoneFadeOutEnd();

  Ref<RotationPingPongScript> chandelier;
  Ref<Object> blackBG;
};

}  // namespace hm
