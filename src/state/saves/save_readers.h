// The readers of the save files. A game-wide one falls back from its file to the ".bak", then to the older
// single file, then to a fresh record, so the start-up always ends with records to play with.
#pragma once

#include <memory>

#include "state/records/game_data.h"
#include "state/records/game_player.h"

namespace hm {

// `isBackup` begins at the ".bak".
namespace GameDataV2Handler {
DictionaryExtended GetDataGame(bool isBackup = false);
DictionaryExtended GetDataSaves(bool isBackup = false);
DictionaryExtended GetDataRead(bool isBackup = false);

// The slot labels, and whether they come from the list's own file. Any other list is older than some of the
// slots.
struct SlotList {
  DictionaryExtended info;
  bool isOwnFile = false;
};
SlotList ReadSlotList(bool isBackup = false);
}  // namespace GameDataV2Handler

namespace GameDataHandler {
// The older file's record as it stands: reading migrates nothing.
GameData GetData(bool isBackup = false);
}  // namespace GameDataHandler

enum class SlotStatus { Good, Missing, Damaged };

namespace GamePlayerHandler {
struct Slot {
  std::unique_ptr<GamePlayer> player;  // A fresh record unless the status is Good.
  SlotStatus status;
};

Slot GetPlayer(int32_t slotID);
}  // namespace GamePlayerHandler

}  // namespace hm
