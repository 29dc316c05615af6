// What the server's folder offers: manifest.json with a NAME.zip for each package, and news/news.json with
// the pictures and pages it names, each also as NAME.LANGUAGE.EXT in the languages it has been written in. No
// other file is ever handed out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hm {

class Catalogue {
 public:
  explicit Catalogue(std::string folder) : m_folder(std::move(folder)) {}

  // Nothing when the manifest is missing or is not JSON.
  std::optional<std::string> Manifest() const;

  // The path under which the package is served; nothing for an id that the manifest lacks.
  std::optional<std::string> PackagePath(std::string_view packageId) const;

  // A JSON array, newest first. A picture or link given as a file name becomes an address under `origin`, of
  // its version in `language` (a code of kNewsLanguages) where there is one.
  std::string LatestNews(size_t count, const std::string& origin, std::string_view language = {}) const;

  // The file served under `path`.
  std::optional<std::string> FileAt(const std::string& path) const;

 private:
  std::string m_folder;
};

}  // namespace hm
