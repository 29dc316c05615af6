/*
 * Writes a result in a scratch folder and renames it into place under its key, so that Has does
 * not find a half-written one; List gets package and entry back from the paths.
 */
#include "pack/cache.h"

namespace hm::pack {

void Cache::Store(const std::string& key, const Assets& assets) const {
  const ScratchFolder scratch(m_folder);
  // Made even for a step without assets, which Has could not find otherwise.
  std::filesystem::create_directory(scratch / key);
  for (const Asset& asset : assets) WriteFile(scratch / key / asset.package / asset.entry, asset.bytes);

  // Another build may have been quicker, with the same bytes.
  std::error_code error;
  std::filesystem::rename(scratch / key, m_folder / key, error);
  if (error && !Has(key)) throw SourceError(m_folder, 0, error.message());
}

std::vector<CachedAsset> Cache::List(const std::string& key) const {
  const Path folder = m_folder / key;
  std::vector<CachedAsset> assets;
  for (const Path& file : FilesIn(folder)) {
    // For "sounds/ui/tap.ogg" below the key's folder, the package is "sounds" and the entry
    // "ui/tap.ogg".
    const std::string path = file.native().substr(folder.native().size() + 1);
    const size_t slash = path.find('/');
    assets.push_back({path.substr(0, slash), path.substr(slash + 1), file});
  }
  return assets;
}

}  // namespace hm::pack
