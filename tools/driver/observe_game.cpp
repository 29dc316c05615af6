#include "driver/observations.h"

namespace hm {

std::vector<std::string> ObservePopups() { return {}; }

std::optional<StoryView> ObserveStory() { return std::nullopt; }

std::map<std::string, int32_t> ObserveVariables() { return {}; }

}  // namespace hm
