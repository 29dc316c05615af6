/*
 * Asks the interface what can be reached and read, and turns its rectangles upside down.
 */
#include "driver/observations.h"
#include "engine/engine.h"
#include "engine/ui/ui_system.h"

namespace hm {

std::vector<ControlView> ObserveControls(Engine& engine) {
  const float height = engine.screen().size.y;
  std::vector<ControlView> controls;
  for (const auto& [name, label, rect] : engine.ui().ReachableControls()) {
    // The interface counts y upwards: at height 720, 600 to 700 becomes 20 to 120.
    controls.push_back({name, label, {{rect.min.x, height - rect.max.y}, {rect.max.x, height - rect.min.y}}});
  }
  return controls;
}

std::vector<std::string> ObserveTexts(Engine& engine) { return engine.ui().VisibleTexts(); }

}  // namespace hm
