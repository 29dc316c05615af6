/*
 * Keeps the texture choice in the preferences as 1 for low and 0 for high. The key starts with a
 * version string, so changing that string makes the next read store the default again.
 */
#include "framework/assets/texture_quality.h"

#include "engine/io/preferences.h"
#include "framework/services/game_constants.h"
#include "framework/services/runtime.h"

namespace hm::inline KorvBase {
namespace {

std::string Key() { return std::string(GameConstants::PLAYER_PREFS_VERSION) + "TextureQualityLevel"; }

}  // namespace

bool IsLowQualityTexture() {
  if (!Runtime::GetPreferences().HasKey(Key())) SetLowQualityTexture(true);
  return Runtime::GetPreferences().GetInt(Key()) == 1;
}

void SetLowQualityTexture(bool low) { Runtime::GetPreferences().SetInt(Key(), low ? 1 : 0); }

}  // namespace hm::inline KorvBase
