// Swings its object like a pendulum, and may creak at each turn: the title's chandelier.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace hm {

class RotationPingPongScript : public Component {
 public:
  // The app fills it in.
  struct Wiring {
    std::function<bool()> isLoadingDone;  // Until then the volumes are unknown, and nothing may be heard.
  };
  static Wiring& Hooks();

  void Describe(Fields& fields) override;
  void ToggleSound() { isPlaySound = !isPlaySound; }

  bool isPlaySound = false;

 private:
  void Update() override;
  void CreakAtTurn(float previousPhase) const;

  float m_Amplitude = 0;            // Degrees.
  float m_AdditionalMagnitude = 1;  // Radians of phase a second.
  float m_DeltaTime = 0;            // The phase.
};

}  // namespace hm
