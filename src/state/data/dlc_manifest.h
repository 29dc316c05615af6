// The game server's list of downloadable content packages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

struct DLCItem {
  // Whether it has all that a download needs, and a name and path that stay inside their folders.
  bool IsInstallable() const;
  // The file's place below the unpacking folder and below the installed-content folder.
  std::string RelativePath() const { return extractPath.empty() ? name : extractPath + "/" + name; }
  std::string InstallPath() const;

  std::string package_id, downloadlink, name, extractPath;
  std::string zipChecksum, fileChecksum;  // SHA-1 in upper-case hex.
  std::string version;
  int32_t chapter = 0;
};

struct DLCManifest {
  // Nothing for a text that is not JSON, has no "packages" list, or holds a value of the wrong type.
  static std::optional<DLCManifest> Parse(std::string_view text);

  std::string version;
  std::vector<DLCItem> packages;
};

}  // namespace hm
