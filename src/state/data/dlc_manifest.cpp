/*
 * Reads the server's package list from JSON and tells which packages can be installed and where.
 * Parse does not judge the items, so IsInstallable has to be asked before a name or path is used.
 */
#include "state/data/dlc_manifest.h"

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "framework/services/dictionary_extended.h"
#include "framework/services/local_path.h"

namespace hm {

bool DLCItem::IsInstallable() const {
  // The name must be a single file name; subfolders belong in extractPath, which may be empty.
  const bool plainName = IsSafeRelativeName(name) && name != "." && name.find('/') == name.npos;
  return plainName && (extractPath.empty() || IsSafeRelativeName(extractPath)) && !package_id.empty() &&
         !zipChecksum.empty() && !fileChecksum.empty();
}

std::string DLCItem::InstallPath() const { return LocalPath::InstalledContentPath() + "/" + RelativePath(); }

// The try spans the whole body, so one value of the wrong type discards the entire list.
std::optional<DLCManifest> DLCManifest::Parse(std::string_view text) try {
  // Text that is not JSON becomes a null value, which the array test below turns away.
  const DictionaryExtended info(ParseJson(text).value_or(Json()));
  if (!info.Get<Json>("packages").is_array()) return std::nullopt;
  DLCManifest manifest{info.Get<std::string>("version")};
  for (const DictionaryExtended& item : info.GetList<DictionaryExtended>("packages")) {
    const auto field = [&](const char* key) { return item.Get<std::string>(key); };
    manifest.packages.push_back({field("package_id"), field("downloadlink"), field("name"),
                                 field("extractPath"), field("zipChecksum"), field("fileChecksum"),
                                 field("version"), item.Get<int32_t>("chapter")});
  }
  return manifest;
} catch (const InvalidCastError&) {
  return std::nullopt;
}

}  // namespace hm
