// The results of steps, each a folder named after its key. A folder appears whole or not at all and never
// changes, so any number of builds may share one cache.
#pragma once

#include "pack/plan.h"

namespace hm::pack {

struct CachedAsset {
  std::string package, entry;
  Path file;
};

class Cache {
 public:
  explicit Cache(Path folder) : m_folder(std::move(folder)) {}

  bool Has(const std::string& key) const { return std::filesystem::exists(m_folder / key); }
  void Store(const std::string& key, const Assets& assets) const;
  std::vector<CachedAsset> List(const std::string& key) const;

 private:
  Path m_folder;
};

}  // namespace hm::pack
