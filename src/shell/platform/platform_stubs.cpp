/*
 * Builds the ids hollowmere_achievement_001 to hollowmere_achievement_172 in order, so that
 * achievement n sits at index n - 1.
 */
#include "shell/platform/platform_stubs.h"

#include <fmt/core.h>

#include "engine/scene/fields.h"

namespace hm {
namespace {

constexpr int kPlatformAchievements = 172;

}  // namespace

HM_COMPONENT(SteamInitializedCallbacks);

GooglePlayService::GooglePlayService() {
  for (int number = 1; number <= kPlatformAchievements; ++number) {
    GP_ACHIVEMENTS_ID.push_back(fmt::format("hollowmere_achievement_{:03}", number));
  }
}

}  // namespace hm
