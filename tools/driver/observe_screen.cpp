#include "driver/observations.h"

namespace hm {

std::vector<ControlView> ObserveControls(Engine&) { return {}; }

std::vector<std::string> ObserveTexts(Engine&) { return {}; }

}  // namespace hm
