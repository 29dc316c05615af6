/*
 * Splits an address at its first colon to choose a package: without a colon the built-in one,
 * otherwise whatever the game's finder answers.
 */
#include "engine/io/assets.h"

#include "engine/core/log.h"

namespace hm {

Assets::Assets(std::string folder) : m_folder(std::move(folder)), m_live(MakeLiveAssets()) {
  while (m_folder.ends_with('/')) m_folder.pop_back();
  m_resources = OpenPackage(m_folder + "/resources");
}

void Assets::ReleaseUnused() {
  if (m_resources) m_resources->ReleaseUnused();
}

void Assets::ReportMissing(std::string_view address) { LogError("cannot load the asset \"{}\"", address); }

std::shared_ptr<Package> Assets::PackageOf(std::string_view address) {
  const size_t colon = address.find(':');
  if (colon == address.npos) return m_resources && m_resources->Contains(address) ? m_resources : nullptr;
  // "portraits:rose" asks the finder for "rose" in "portraits"; without a finder such addresses
  // find nothing.
  return m_finder ? m_finder(address.substr(0, colon), NameOf(address)) : nullptr;
}

}  // namespace hm
