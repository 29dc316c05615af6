// What every check works on: a game with all chapters installed in a folder of its own, the knowledge of
// which download brings which package, and the problems found so far.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "media/text/text_database.h"

namespace hm {

class Package;

class Inspection {
 public:
  // Content is due by a chapter, 1 to 7, or must ship with the app.
  static constexpr int kShipped = 0;
  static constexpr int kLastChapter = 7;

  enum class Texts { Interface, Story, Data };

  // `buildFolder` holds assets/, packages/ and dlc/. `scratchFolder` is empty, and the game may write to it.
  Inspection(const std::filesystem::path& buildFolder, const std::filesystem::path& scratchFolder);

  Driver& driver() { return *m_driver; }
  Scene& scene() { return m_driver->engine().scene(); }
  // By file name, the built-in resources among them.
  const std::map<std::string, std::shared_ptr<Package>>& Packages() const { return m_packages; }

  void Report(std::string_view place, std::string_view problem);
  // Takes the errors that the game has logged since the last call as problems of `place`.
  void ReportLogged(std::string_view place);
  const std::vector<std::string>& Problems() const { return m_problems; }

  // In both qualities, in that package or its demo counterpart, and on the device by `chapter`.
  void NeedAsset(std::string_view place, std::string_view package, std::string_view asset, int chapter);
  // With a Chinese text of its own and, when asked, a Russian one.
  void NeedText(std::string_view place, Texts texts, std::string_view key, bool inRussian = true);

 private:
  std::optional<int> ArrivalOf(const std::string& packageFile, std::string_view asset) const;

  std::optional<Driver> m_driver;
  std::map<std::string, std::shared_ptr<Package>> m_packages;
  std::map<std::string, int> m_chapterOfPackage;
  std::vector<std::unique_ptr<TextDatabase>> m_texts;
  std::vector<std::string> m_problems;
  std::set<std::string> m_reported;
};

}  // namespace hm
