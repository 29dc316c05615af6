/*
 * Looks for each game-wide record in its own file, then in the backup, then in the older single
 * file, and takes the first dictionary that holds a map. Game slots go another way: an unreadable
 * one yields a fresh record and a status, and its backup is not tried here.
 */
#include "state/saves/save_readers.h"

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "state/saves/save_files.h"

namespace hm {
namespace {

DictionaryExtended ReadWithBackup(const SaveFile& file, bool isBackup) {
  // With `isBackup` the main file is not opened, so its damage is neither logged nor copied again.
  const DictionaryExtended info = isBackup ? DictionaryExtended() : file.Read();
  return info ? info : file.Backup().Read();
}

}  // namespace

DictionaryExtended GameDataV2Handler::GetDataGame(bool isBackup) {
  if (DictionaryExtended info = ReadWithBackup(SaveFile::GameWide(), isBackup)) return info;
  GameData older = GameDataHandler::GetData();
  // GetData hands over the older record unchanged, so Adopt has to run before the record becomes a
  // dictionary.
  older.Adopt();
  return DictionaryExtended(older.ToDict());
}

DictionaryExtended GameDataV2Handler::GetDataSaves(bool isBackup) { return ReadSlotList(isBackup).info; }

GameDataV2Handler::SlotList GameDataV2Handler::ReadSlotList(bool isBackup) {
  const SaveFile list = SaveFile::Saves();
  if (DictionaryExtended info = isBackup ? DictionaryExtended() : list.Read()) return {info, true};
  if (DictionaryExtended info = list.Backup().Read()) return {info, false};
  return {DictionaryExtended(GameDataHandler::GetData().ToDictSaves()), false};
}

DictionaryExtended GameDataV2Handler::GetDataRead(bool isBackup) {
  const DictionaryExtended info = ReadWithBackup(SaveFile::Reads(), isBackup);
  return info ? info : DictionaryExtended(GameDataHandler::GetData().ToDictRead());
}

GameData GameDataHandler::GetData(bool isBackup) {
  GameData record;
  record.FromDict(ReadWithBackup(SaveFile::OlderGameWide(), isBackup));
  return record;
}

GamePlayerHandler::Slot GamePlayerHandler::GetPlayer(int32_t slotID) {
  const SaveFile file = SaveFile::Slot(slotID);
  if (const DictionaryExtended info = file.Read())
    return {std::make_unique<GamePlayer>(info), SlotStatus::Good};
  auto fresh = std::make_unique<GamePlayer>();
  fresh->RunDefaultStateScript();
  // Read returns the same empty dictionary for a damaged and a missing file, so the status depends
  // on whether the path is taken.
  return {std::move(fresh), FilePlaceTaken(file.path) ? SlotStatus::Damaged : SlotStatus::Missing};
}

}  // namespace hm
