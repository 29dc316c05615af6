// Packs the cut-outs of a rig into atlas pages.
#pragma once

#include "pack/rig/cutter.h"

namespace hm::pack {

inline constexpr int kLongestPageSide = 4096;

struct AtlasPages {
  std::string text;
  std::vector<Image> images;
};

// No side of a page is longer than `longestSide`.
AtlasPages PackPages(const std::vector<Cutout>& cutouts, int longestSide = kLongestPageSide);

}  // namespace hm::pack
