// The way from anywhere to the loaded state, and the two small languages of story variables.
#pragma once

#include <span>

#include "framework/tasks/task.h"
#include "state/game_loader.h"

namespace hm::GameUtility {

inline void InitializeGameServices() { Service::Init(); }

inline GameStateManager& GetGameStateManager() { return GameLoader::Instance().GetGameStateManager(); }

// These two raise std::logic_error before the start-up has loaded them.
GameData& GetGameData();
GamePlayer& GetGamePlayer();

inline const VNAchievementsData& GetAchivementsData() { return GameLoader::Instance().AchivementsData(); }
inline const VNRelationshipChartData& GetRelationshipData() {
  return GameLoader::Instance().RelationshipData();
}
inline const VNGalleryData& GetGalleryData() { return GameLoader::Instance().GalleryData(); }
inline const VNEndingsData& GetEndingsData() { return GameLoader::Instance().EndingsData(); }
inline const VNJournalData& GetJournalData() { return GameLoader::Instance().JournalData(); }
inline const VNCreditsData& GetCreditsData() { return GameLoader::Instance().CreditsData(); }
inline const VNMusicData& GetMusicData() { return GameLoader::Instance().MusicData(); }

inline const VNBranchTreeDictData* GetBranchTreeData(int32_t chapter) {
  return GameLoader::Instance().getBranchTreeData(chapter);
}

inline const TextMap<bool>& GetRelationshipDataVariables() {
  return GameLoader::Instance().RelationshipDataVariables();
}

// Groups the tasks, in order, into ParallelTasks of `parallelTaskCnt` each; into one for a count below 1.
std::vector<TaskPtr> generateParallelTaskList(Component* host, std::span<const TaskPtr> taskList,
                                              int32_t parallelTaskCnt);

// One term, such as "trust > 2" or "a = b". A malformed one is logged and false.
bool parseAndCheckCondition(std::string_view conditionString);
// 0 for "=", 1 for ">", 2 for "<", else -1.
int32_t getCharOperatorValue(char currentChar);

// Applies assignments such as "trust+1" in order, through GamePlayer::AssignVNVariable. A malformed one is
// logged and ends the list.
void ParseAndSetValues(std::span<const std::string> values, bool isFromLoading);
OperatorType getOperatorType(char currentChar);

}  // namespace hm::GameUtility
