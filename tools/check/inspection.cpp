/*
 * Starts the game on the built content and answers whether the assets and texts that a check names
 * exist and arrive in time. The constructor's order matters: the manifest and the link to the
 * packages come first, then the driver that runs on them, then the game's services and the text
 * databases. NeedAsset and NeedText turn a miss into a problem through Report, which drops
 * repeats. What the game logs by itself waits in the driver until ReportLogged fetches it and
 * gives it a place.
 */
#include "check/inspection.h"

#include "engine/io/assets.h"
#include "engine/io/files.h"
#include "framework/assets/asset_service.h"
#include "framework/services/game_constants.h"
#include "media/text/sql_text.h"
#include "state/data/dlc_manifest.h"
#include "state/game_utility.h"

namespace hm {

namespace fs = std::filesystem;

Inspection::Inspection(const fs::path& buildFolder, const fs::path& scratchFolder) {
  const std::string manifestFile = buildFolder / "dlc/manifest.json";
  const auto manifest = DLCManifest::Parse(ReadFile(manifestFile).value_or(""));
  if (!manifest) throw std::runtime_error(manifestFile + " is missing or damaged; build the content first");
  for (const DLCItem& item : manifest->packages) {
    // A package listed in several downloads counts from the earliest: chapters 5 and then 3 leave
    // 3.
    int& chapter = m_chapterOfPackage.try_emplace(item.name, item.chapter).first->second;
    chapter = std::min(chapter, item.chapter);
  }
  // The target is made absolute because a relative one would be resolved from the link's own
  // folder. Creating the link throws if GameDLC already exists, so the scratch folder cannot be
  // used twice.
  fs::create_directory_symlink(fs::absolute(buildFolder / "packages"), scratchFolder / "GameDLC");

  DriverOptions options;
  options.app.dataFolder = scratchFolder;
  options.app.assetsFolder = buildFolder / "assets";
  options.app.firstScene = "EmptyScene";
  // The driver binds its own address to its error listeners, so it is built in place and must not
  // be moved.
  m_driver.emplace(options).Frame();

  m_packages["resources"] = m_driver->engine().assets().Resources();
  for (const char* folder : {"assets/Android", "packages"}) {
    for (const fs::path& file : fs::directory_iterator(buildFolder / folder)) {
      // Files that do not open as packages are passed over. When both folders hold the same file
      // name, the one from packages wins, being read last.
      if (auto package = Package::Open(file)) m_packages[file.filename()] = std::move(package);
    }
  }

  GameUtility::InitializeGameServices();
  GameLoader::Instance().LoadGameStateDatas();
  Service::Get<SqlText>().Init();
  using namespace GameConstants;
  // The order must match the enumerators of Texts, which NeedText uses as indices: Interface is 0,
  // Story 1 and Data 2.
  for (const char* file : {SQLITE_DB_FILE_NAME, VNTEXT_DB_FILE_NAME, XMLLOC_DB_FILE_NAME}) {
    m_texts.push_back(std::make_unique<TextDatabase>(file));
  }
  // Taken now, or these errors would be blamed on the first place that is checked.
  ReportLogged("start-up");
}

void Inspection::Report(std::string_view place, std::string_view problem) {
  // Logged errors may already begin with their place, which is then not written twice.
  std::string line =
      problem.starts_with(place) ? std::string(problem) : fmt::format("{}: {}", place, problem);
  if (m_reported.insert(line).second) m_problems.push_back(std::move(line));
}

void Inspection::ReportLogged(std::string_view place) {
  for (const std::string& error : m_driver->TakeErrors()) Report(place, error);
}

std::optional<int> Inspection::ArrivalOf(const std::string& packageFile, std::string_view asset) const {
  // For "portraits.hd" this tries "demoportraits.hd" first. A package without the asset is passed
  // over, and one that the manifest does not list counts as shipped.
  for (const std::string& file : {"demo" + packageFile, packageFile}) {
    const auto package = m_packages.find(file);
    if (package == m_packages.end() || !package->second->Contains(asset)) continue;
    const auto downloaded = m_chapterOfPackage.find(file);
    return downloaded == m_chapterOfPackage.end() ? kShipped : downloaded->second;
  }
  return std::nullopt;
}

void Inspection::NeedAsset(std::string_view place, std::string_view package, std::string_view asset,
                           int chapter) {
  const bool twoQualities = AssetService::PostProcessBundleVariantName(package) != package;
  // The first quality that fails ends the check, so one missing asset gives one problem and not
  // two.
  for (const char* suffix : twoQualities ? std::vector{".hd", ".sd"} : std::vector{""}) {
    const auto arrival = ArrivalOf(std::string(package) + suffix, asset);
    if (!arrival) return Report(place, fmt::format("{} has no \"{}\"", package, asset));
    // An asset that arrives with chapter 3 is in time for chapter 3 and late for chapter 2. With
    // kShipped, which is 0, nothing downloaded passes.
    if (*arrival > chapter) {
      return Report(
          place, fmt::format("\"{}\" of {} is needed before chapter {} brings it", asset, package, *arrival));
    }
  }
}

void Inspection::NeedText(std::string_view place, Texts texts, std::string_view key, bool inRussian) {
  using enum TextDatabase::Column;
  TextDatabase& database = *m_texts[static_cast<size_t>(texts)];
  const auto english = database.Find(EN, key);
  if (!english) return Report(place, fmt::format("there is no text \"{}\"", key));

  // A missing cell was filled with the English text, which only one without letters may share.
  const auto untranslated = [&](TextDatabase::Column column) {
    const std::string text = database.Find(column, key).value_or("");
    // It is lower-case letters that count: "OK" may equal the English, while "Menu" is reported.
    // The unsigned char matters because islower is undefined for negative values.
    return text.empty() ||
           (text == english && std::ranges::any_of(text, [](unsigned char c) { return std::islower(c); }));
  };
  if (untranslated(CN)) Report(place, fmt::format("\"{}\" has no Chinese text", key));
  if (inRussian && untranslated(RU)) Report(place, fmt::format("\"{}\" has no Russian text", key));
}

}  // namespace hm
