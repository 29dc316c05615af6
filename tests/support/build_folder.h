// Where the build put the packed content. Test and benchmark programs lie one folder below it.
#pragma once

#include <filesystem>

namespace hm {

inline std::filesystem::path BuildFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

}  // namespace hm
