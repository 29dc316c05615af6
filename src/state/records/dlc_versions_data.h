// Which downloaded packages are installed, and the content manifest last received. GameData owns it; each
// change marks the game-wide file for writing.
#pragma once

#include "framework/persistence/ordered_map.h"
#include "framework/services/dictionary_extended.h"
#include "state/data/dlc_manifest.h"

namespace hm {

struct DLCVersionPackageData {
  Json ToDict() const;
  void FromDict(const DictionaryExtended& info);

  std::string version = "0";
};

class DLCVersionsData {
 public:
  // Forgets every installed package; the manifest stays.
  void Init();

  void AddDLCPackage(const DLCItem& item);
  const DLCVersionPackageData* getDLCPackageData(std::string_view package_id) const;
  // The same, but null as well when the package's file has gone.
  const DLCVersionPackageData* Installed(const DLCItem& item) const;

  void parseManifestString(std::string stringdata);
  // True without a manifest, and while a package of that chapter in the chosen quality is missing.
  bool NeedsDLCToProceedChapter(int32_t chapter);

  void DeleteAllDLC();

  Json ToDict() const;
  void FromDict(const DictionaryExtended& info);

 private:
  std::string m_version = "0";
  TextMap<DLCVersionPackageData> m_dlcPackageData;
  std::optional<std::string> m_metadataString;
  std::optional<DLCManifest> m_manifestData;
};

}  // namespace hm
