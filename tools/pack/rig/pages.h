// Packs the cut-outs of a rig into atlas pages.
#pragma once

#include "pack/rig/cutter.h"

namespace hm::pack {

inline constexpr int kLongestPageSide = 4096;

struct AtlasPages {
  std::string text;
  std::vector<Image> images;
};

// No side of a page is longer than `longestSide`. With `apart`, parts of one resolution share pages and no
// others: each page is then shown at one scale, so a small window can take fewer pixels of those shown small.
AtlasPages PackPages(const std::vector<Cutout>& cutouts, int longestSide = kLongestPageSide,
                     bool apart = false);

}  // namespace hm::pack
