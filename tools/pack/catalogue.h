// content/packages.json: which packages there are, how each reaches the player, and in which qualities.
#pragma once

#include <string>
#include <vector>

#include "pack/files.h"

namespace hm::pack {

inline constexpr std::string_view kResources = "resources";

// One file that the game opens: "sounds", "charactertex.hd".
struct Package {
  std::string name;
  int chapter = 0;  // The first chapter that shows it; 0 when it is shipped.
  bool halfSize = false;
};

class Catalogue {
 public:
  explicit Catalogue(const Path& file);

  // Shipped packages first, then by chapter.
  const std::vector<Package>& Packages() const { return m_packages; }

  // The one or two packages that a name without a quality stands for. An unknown name is an error.
  std::vector<Package> Variants(std::string_view name) const;

 private:
  std::vector<Package> m_packages;
};

}  // namespace hm::pack
