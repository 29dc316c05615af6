// One whole build: plan the steps, run those that the cache lacks, and put the results together.
#pragma once

#include <string>
#include <vector>

#include "pack/files.h"

namespace hm::pack {

struct BuildOptions {
  Path content, output, cache;
  unsigned jobs = 1;
};

struct BuildReport {
  size_t steps = 0;
  size_t compiled = 0;  // The steps that had to run.
  std::vector<std::string> errors;
};

// Throws only when nothing at all can be built.
BuildReport Build(const BuildOptions& options);

}  // namespace hm::pack
