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
// The pieces beyond the page's sides, and those beyond its top and bottom, which only one shape of screen or
// the other shows, have pages of their own in any case.
AtlasPages PackPages(const std::vector<Cutout>& cutouts, int longestSide = kLongestPageSide,
                     bool apart = false);

}  // namespace hm::pack
