// Speakers by number, for tools that need one.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace hm {

inline constexpr std::pair<std::string_view, int32_t> VNScriptNames[] = {
    {"ISABELLA", 0}, {"ROSE", 1}, {"REBECCA", 2}, {"???", 3}, {"ASHTON", 4}, {"None", 5},
};

}  // namespace hm
