// The folders of the current run. Asking for one never creates it; each writer makes its own.
#pragma once

#include <string>

namespace hm::inline KorvBase::LocalPath {

// These end without a slash.
std::string PersistentDataPath();
std::string InstalledContentPath();  // Downloaded packages, searched before the shipped ones.
std::string ShippedAssetsPath();
std::string MusicRoomPath();

// These end with one.
std::string GameStatePath();
std::string TestRunPath();
std::string LogPath();
std::string DataPath();
std::string TempPath();
std::string AnalyticsPath();
std::string BannerPath();
std::string DLCPath();

}  // namespace hm::inline KorvBase::LocalPath
