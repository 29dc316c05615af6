// Packs the cut-outs of a rig into atlas pages.
#pragma once

#include "pack/rig/cutter.h"

namespace hm::pack {

struct AtlasPages {
  std::string text;
  std::vector<Image> images;
};

AtlasPages PackPages(const std::vector<Cutout>& cutouts);

}  // namespace hm::pack
