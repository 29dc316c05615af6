// The files of the save folder: their names, their encodings, and what makes one readable. The writer and the
// readers both go by this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/persistence/save_encoding.h"

namespace hm {

// The save folder, or the test-run folder during a test run. It ends with a slash.
std::string SaveFolder();
bool IsTestRun();
// GameStateManager::SetTestRun is the way to switch, because it first finishes the writes that are owed.
void UseTestRunFolder(bool testRun);

struct SaveFile {
  static SaveFile Slot(int32_t slotID);
  static SaveFile Saves();
  static SaveFile GameWide();
  static SaveFile Reads();
  static SaveFile OlderGameWide();  // All three in one file. Read, never written.

  SaveFile Backup() const { return {path + ".bak", encoding, check}; }

  // The dictionary in `text`, known to fill its record. Raises DamagedSaveError. Any thread may call it.
  DictionaryExtended Decode(std::string_view text) const;

  // Without a map when the file is missing or damaged. Damage is logged, and a copy kept as ".damaged".
  DictionaryExtended Read() const;
  // None when the file is missing.
  std::optional<std::filesystem::file_time_type> LastWritten() const;

  std::string path;
  SaveEncoding encoding;
  void (*check)(const DictionaryExtended&);
};

}  // namespace hm
