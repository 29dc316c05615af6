/*
 * Builds each path anew from the current Runtime, so all but TempPath throw std::logic_error when
 * no run is under way.
 */
#include "framework/services/local_path.h"

#include <filesystem>

#include "engine/io/assets.h"
#include "framework/services/game_constants.h"
#include "framework/services/runtime.h"

namespace hm::inline KorvBase::LocalPath {

std::string PersistentDataPath() { return Runtime::DataFolder(); }
std::string InstalledContentPath() { return PersistentDataPath() + "/GameDLC"; }
std::string ShippedAssetsPath() { return Runtime::GetAssets().Folder(); }

std::string MusicRoomPath() {
  // Made absolute first, because a relative "Assets" has an empty parent and would give
  // "/MusicRoom" at the root. With "/game/Assets" the result is "/game/MusicRoom", beside the
  // assets.
  return std::filesystem::absolute(ShippedAssetsPath()).parent_path().string() +
         GameConstants::MUSIC_STORAGE_PATH;
}

std::string GameStatePath() {
  return PersistentDataPath() + "/State/" + GameConstants::SAVE_DATA_VERSION + "/";
}
std::string TestRunPath() { return GameStatePath() + "TestRun/"; }
std::string LogPath() { return PersistentDataPath() + "/Log/"; }
std::string DataPath() { return PersistentDataPath() + "/Data/"; }
// Under the system's temporary folder, not the run's data folder.
std::string TempPath() { return std::filesystem::temp_directory_path() / "hollowmere/Temp/"; }
std::string AnalyticsPath() { return PersistentDataPath() + "/Analytics/"; }
std::string BannerPath() { return PersistentDataPath() + "/Banner/"; }
std::string DLCPath() { return PersistentDataPath() + "/DLC_Data/"; }

}  // namespace hm::inline KorvBase::LocalPath
