// Where each picture of a rig lies on its texture pages. Places are fractions of a page, so one atlas
// serves the full-size pages and the half-size ones.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace hm {

struct AtlasRegion {
  std::string name;
  int page = 0;
  Rect uv;  // v runs down the page
};

struct Atlas {
  int pageCount = 0;
  std::vector<AtlasRegion> regions;

  // Reads lines of "page WIDTH HEIGHT", each followed by lines of "region NAME X Y WIDTH HEIGHT".
  // Anything else is logged as an error of `name` and gives nothing.
  static std::optional<Atlas> Parse(std::string_view text, std::string_view name);

  const AtlasRegion* FindRegion(std::string_view name) const;
};

// The picture of a rig's page: "door", "door2", "door3".
std::string AtlasPageName(std::string_view rig, size_t page);

}  // namespace hm
