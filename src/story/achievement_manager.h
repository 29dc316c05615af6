// The rules that grant achievements by themselves. Each answers whether it granted its achievement in this
// call; it shows the toast, and leaves the sound to its caller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hm::AchievementManager {

bool CheckAchievementChapterComplete(std::string_view chapter);
bool CheckAchievementMemoryCollector();
bool CheckAchievementDaredevil();
bool CheckAchievementQTE();
bool CheckAchievementAllUnlocked();

// In the current language; empty for a number that the data does not have.
std::string GetAchievementName(int32_t id);
std::string GetAchievementDesc(int32_t id);

// Shows the toast of an achievement that was just claimed.
void Announce(int32_t id, std::string_view icon = "GameNotification/Circle_Achievement", float seconds = 4);

}  // namespace hm::AchievementManager
