/*
 * Ties each save file's path to an encoding and to a check that fills a record of the matching
 * type, so text counts as readable only if its record accepts it. Read loads the bytes and hands
 * them to Decode, which decodes and then checks. Damage surfaces as one error type, which Read
 * turns into a log entry, a set-aside copy and an empty dictionary. The test-run flag lives in
 * Runtime and selects the folder when a SaveFile is built, so one built earlier keeps its old
 * path.
 */
#include "state/saves/save_files.h"

#include "engine/io/files.h"
#include "framework/services/d.h"
#include "framework/services/local_path.h"
#include "framework/services/runtime.h"
#include "framework/utilities/korv_base_utilities.h"
#include "state/records/game_data.h"
#include "state/records/game_player.h"

namespace hm {
namespace {

struct TestRun {
  bool on = false;
};

template <class Record, auto Fill>
SaveFile Describe(const std::string& suffix, SaveEncoding encoding) {
  // The record is a temporary that is dropped at once; what counts is whether Fill throws.
  return {SaveFolder() + KorvBaseUtilities::GameStateFileName() + suffix, encoding,
          [](const DictionaryExtended& info) { (Record().*Fill)(info); }};
}

// An earlier copy is set aside under a number: it may be the only one that a mended key or tool can still
// open.
void KeepDamagedCopy(const std::string& path, const std::string& text) try {
  const std::string copy = path + ".damaged";
  // A damaged file that stays in place is met again at the next read; equal text stops here, so
  // copies do not pile up.
  if (ReadFile(copy) == text) return;
  if (FileExists(copy)) {
    int number = 1;
    while (FileExists(copy + std::to_string(number))) ++number;
    // With ".damaged" and ".damaged1" present, the earlier copy moves to ".damaged2", and the
    // newest gets the plain name.
    MoveFile(copy, copy + std::to_string(number));
  }
  WriteFile(copy, text);
} catch (const FileError& error) {
  D::Error(error.what());
}

}  // namespace

std::string SaveFolder() { return IsTestRun() ? LocalPath::TestRunPath() : LocalPath::GameStatePath(); }
bool IsTestRun() { return Runtime::Static<TestRun>().on; }
void UseTestRunFolder(bool testRun) { Runtime::Static<TestRun>().on = testRun; }

SaveFile SaveFile::Slot(int32_t slotID) {
  return Describe<GamePlayer, &GamePlayer::FromDict>(std::to_string(slotID), SaveEncoding::Encrypted);
}

SaveFile SaveFile::Saves() {
  return Describe<GameData, &GameData::FromDictSaves>("Saves", SaveEncoding::Plain);
}

SaveFile SaveFile::GameWide() {
  return Describe<GameData, &GameData::ReadGameData>("gameDataV2", SaveEncoding::Encrypted);
}

SaveFile SaveFile::Reads() {
  return Describe<GameData, &GameData::FromDictReadData>("Reads", SaveEncoding::Plain);
}

SaveFile SaveFile::OlderGameWide() {
  return Describe<GameData, &GameData::FromDict>("gameData", SaveEncoding::Encrypted);
}

DictionaryExtended SaveFile::Decode(std::string_view text) const try {
  DictionaryExtended info = DecodeSave(text, encoding);
  check(info);
  return info;
} catch (const InvalidCastError& error) {
  throw DamagedSaveError(error.what());
}

DictionaryExtended SaveFile::Read() const {
  const FileContents read = ReadRegularFile(path);
  try {
    // Neither bytes nor a refusal means nothing to report, so the empty dictionary is returned
    // without a log entry.
    if (read.bytes) return Decode(*read.bytes);
    if (!read.refusal.empty()) D::Error(path + ": The file cannot be read: " + read.refusal);
  } catch (const DamagedSaveError& error) {
    D::Error(path + ": " + error.what());
    KeepDamagedCopy(path, *read.bytes);
  }
  return {};
}

std::optional<std::filesystem::file_time_type> SaveFile::LastWritten() const {
  std::error_code missing;
  const auto time = std::filesystem::last_write_time(path, missing);
  // Any error counts as no time, not just a missing file.
  return missing ? std::nullopt : std::optional(time);
}

}  // namespace hm
