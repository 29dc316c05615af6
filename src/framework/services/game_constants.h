// Numbers and names that several floors share. The checksum salt and the payload key and vector are in
// Settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hm::inline KorvBase {

// The constants are arrays so that they join a std::string with +.
namespace GameConstants {

inline constexpr char GAME_VERSION[] = "2.4.0";
inline constexpr char SAVE_DATA_VERSION[] = "v5";     // The folder of the save files.
inline constexpr char PLAYER_PREFS_VERSION[] = "v5";  // The prefix of the game's preference keys.

inline constexpr int32_t GAME_CHECKPOINT_SAVE_SLOT = 1000;
inline constexpr int32_t GAME_AUTOSAVE_SAVE_SLOT = 1001;
inline constexpr char GAME_AUTOSAVE_SLOT_LABEL[] = "AUTO SAVE SLOT";
// The player's own slots are 0 up to PLAYER_SAVE_SLOTS, shown by the save screen in pages.
inline constexpr int32_t SAVE_SLOTS_PER_PAGE = 9;
inline constexpr int32_t SAVE_SLOT_PAGES = 10;
inline constexpr int32_t PLAYER_SAVE_SLOTS = SAVE_SLOTS_PER_PAGE * SAVE_SLOT_PAGES;

inline constexpr char SQLITE_DB_FILE_NAME[] = "localized.sq";
inline constexpr char VNTEXT_DB_FILE_NAME[] = "vntext.sq";
inline constexpr char XMLLOC_DB_FILE_NAME[] = "xmlloc.sq";

inline constexpr char SAVE_IMAGE_STORAGE_PATH[] = "/PrintScreenImage";
inline constexpr char SAVE_IMAGE_STORAGE_FILE_NAME[] = "/save_slot_";
inline constexpr char MUSIC_STORAGE_PATH[] = "/MusicRoom";

}  // namespace GameConstants

// The stored key of one of the game's own preferences.
inline std::string PrefKey(std::string_view name) {
  return std::string(GameConstants::PLAYER_PREFS_VERSION).append(name);
}

}  // namespace hm::inline KorvBase
