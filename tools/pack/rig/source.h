// A NAME.rig.json, merged with all that it extends, and its drawing. docs/rigs.md describes the format.
#pragma once

#include <nlohmann/json.hpp>

#include "pack/drawing.h"

namespace hm::pack {

struct RigSource {
  Json json;
  std::shared_ptr<const Drawing> drawing;

  static RigSource Read(const Path& file, const Path& content, Drawings& drawings);
};

}  // namespace hm::pack
