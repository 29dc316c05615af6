// Runs the programs that some sources are compiled with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hm::pack {

// Feeds `input` to a program and returns what it wrote. Throws its complaints when it fails.
std::string RunProgram(const std::vector<std::string>& command, std::string_view input = {});

}  // namespace hm::pack
