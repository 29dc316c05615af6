// The run's status flags and content version numbers.
#pragma once

#include <cstdint>
#include <string>

namespace hm::inline KorvBase {

struct GameStatus {
  static GameStatus& Current();

  // A missing or unusable file leaves the two numbers as they are.
  void LoadVersionInfo();
  void SaveVersionInfo() const;

  bool IdleInGame = true;
  bool LoadingScene = false;
  bool ConnectingFacbook = false;
  bool ShowingInterstitial = false;
  bool RatingApp = false;
  bool ShowingPopup = false;
  int32_t DataSheetVersion = 0;
  int32_t PromoAssetsVersion = 0;
  int32_t TargetDataSheetVersion = 0;
  int32_t TargetPromoAssetsVersion = 0;
  int32_t TargetLocalizationVersion = 0;
};

struct PatchInfo {
  std::string filename;
  std::string checksum;
  int64_t filesize = 0;
};

}  // namespace hm::inline KorvBase
