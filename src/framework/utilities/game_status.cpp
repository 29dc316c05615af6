#include "framework/utilities/game_status.h"

#include <fmt/core.h>

#include "engine/core/strings.h"
#include "framework/net/korv_base_constants.h"
#include "framework/services/local_path.h"
#include "framework/services/runtime.h"
#include "framework/utilities/korv_base_utilities.h"

namespace hm::inline KorvBase {

GameStatus& GameStatus::Current() { return Runtime::Static<GameStatus>(); }

void GameStatus::LoadVersionInfo() {
  const std::string folder = LocalPath::DataPath();
  const std::string text = KorvBaseUtilities::getDataFromFile(folder, KorvBaseConstants::VersionInfoFileName);
  if (text.empty()) return KorvBaseUtilities::RemoveFile(folder, KorvBaseConstants::VersionInfoFileName);

  const auto parts = Split(text, '_');
  const auto dataSheet = ParseInt(parts.front());
  const auto promoAssets = parts.size() > 1 ? ParseInt(parts[1]) : std::nullopt;
  if (!dataSheet || !promoAssets) return;
  DataSheetVersion = *dataSheet;
  PromoAssetsVersion = *promoAssets;
}

void GameStatus::SaveVersionInfo() const {
  KorvBaseUtilities::saveDataToFile(LocalPath::DataPath(), KorvBaseConstants::VersionInfoFileName,
                                    fmt::format("{}_{}", DataSheetVersion, PromoAssetsVersion));
}

}  // namespace hm::inline KorvBase
