/*
 * Records the version of each downloaded package, keeps the content manifest, and decides whether
 * a chapter still waits for a download. The manifest is saved as text only; its parsed form is a
 * cache made from that text. A package counts as installed when both its record here and its file
 * on disk exist. AddDLCPackage and parseManifestString ask GameStateManager to persist the change,
 * while Init and DeleteAllDLC leave that to their caller.
 */
#include "state/records/dlc_versions_data.h"

#include <filesystem>

#include "engine/io/files.h"
#include "framework/persistence/map_json.h"
#include "framework/services/d.h"
#include "framework/services/local_path.h"
#include "state/game_utility.h"

namespace hm {

Json DLCVersionPackageData::ToDict() const { return {{"version", version}}; }

void DLCVersionPackageData::FromDict(const DictionaryExtended& info) {
  version = info.Get<std::string>("version");
}

void DLCVersionsData::Init() {
  m_version = "0";
  m_dlcPackageData = {};
}

void DLCVersionsData::AddDLCPackage(const DLCItem& item) {
  m_dlcPackageData[item.package_id].version = item.version;
  GameUtility::GetGameStateManager().PersistGameData();
}

const DLCVersionPackageData* DLCVersionsData::getDLCPackageData(std::string_view package_id) const {
  return m_dlcPackageData.Find(package_id);
}

const DLCVersionPackageData* DLCVersionsData::Installed(const DLCItem& item) const {
  return FileExists(item.InstallPath()) ? getDLCPackageData(item.package_id) : nullptr;
}

void DLCVersionsData::parseManifestString(std::string stringdata) {
  m_metadataString = std::move(stringdata);
  if (m_metadataString->empty()) return;
  m_manifestData = DLCManifest::Parse(*m_metadataString);
  GameUtility::GetGameStateManager().PersistGameData();
}

bool DLCVersionsData::NeedsDLCToProceedChapter(int32_t chapter) {
  // After FromDict only the text is there, so the first question parses it and later ones reuse
  // the result.
  if (!m_manifestData && m_metadataString) m_manifestData = DLCManifest::Parse(*m_metadataString);
  // Packages of the other quality are passed over: with low-quality textures, a missing "pack.hd"
  // does not hold the chapter back.
  return !m_manifestData || std::ranges::any_of(m_manifestData->packages, [&](const DLCItem& item) {
    return item.chapter == chapter && GameData::DLCNeedsBundleVariant(item.name) && !Installed(item);
  });
}

void DLCVersionsData::DeleteAllDLC() {
  Init();
  std::error_code missingFolder;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry :
       std::filesystem::directory_iterator(LocalPath::InstalledContentPath(), missingFolder)) {
    // Caught per entry, so one file that cannot be removed is logged and the rest are still
    // deleted.
    try {
      if (FileExists(entry.path())) RemoveFile(entry.path());
    } catch (const FileError& error) {
      D::Error(error.what());
    }
  }
}

Json DLCVersionsData::ToDict() const {
  return {{"version", m_version},
          {"dlcPackageData", MapToJson(m_dlcPackageData, std::mem_fn(&DLCVersionPackageData::ToDict))},
          {"metadataString", m_metadataString ? Json(*m_metadataString) : Json()}};
}

void DLCVersionsData::FromDict(const DictionaryExtended& info) {
  m_version = info.Get<std::optional<std::string>>("version").value_or("0");
  m_dlcPackageData = GetMap(info, "dlcPackageData", [](const Json& value) {
    DLCVersionPackageData package;
    package.FromDict(DictionaryExtended::As<DictionaryExtended>(value, "dlcPackageData"));
    return package;
  });
  m_metadataString = info.Get<std::optional<std::string>>("metadataString");
  // The cache belongs to the previous text and must go, or NeedsDLCToProceedChapter would keep
  // answering from the old manifest.
  m_manifestData.reset();
}

}  // namespace hm
