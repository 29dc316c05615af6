/*
 * Compares stored progress with the conditions of some achievements, and claims, announces and
 * logs those that are met. Most checks hand an id, a threshold and a number range to one counting
 * helper, while the chapter check walks the branch tree itself. An achievement that is already
 * unlocked ends its check with false, so its toast is not repeated. Names and descriptions come
 * from the achievement data in the default language and from localized keys otherwise.
 */
#include "story/achievement_manager.h"

#include <algorithm>

#include "engine/io/preferences.h"
#include "framework/services/d.h"
#include "framework/services/runtime.h"
#include "media/popups/popup_service.h"
#include "media/text/localization_service.h"
#include "state/game_utility.h"

namespace hm::AchievementManager {
namespace {

using GameUtility::GetGameData;

// Indexed by chapter number minus one, so chapter 3 grants 50. The length also sets the highest
// chapter that the check accepts.
constexpr int32_t kChapterComplete[] = {18, 32, 50, 66, 88, 121, 147};
constexpr int32_t kMemoryCollector = 67;
constexpr int32_t kDaredevil = 68;
constexpr int32_t kMasteryOnNormal = 118;
constexpr int32_t kMasteryOnEasy = 119;
constexpr int32_t kAllUnlocked = 169;

bool IsUnlocked(int32_t id) { return GetGameData().isAchivementUnlocked(std::to_string(id)); }

void Grant(int32_t id, std::string_view logName) {
  GetGameData().setAchivementClaimed(std::to_string(id));
  Announce(id);
  D::Log(fmt::format("Achievement Unlocked: {}", logName));
}

// Grants `id` when `counts` holds for at least `needed` of the numbers from `first` to `last`.
bool GrantForEnough(int32_t id, int32_t needed, int32_t first, int32_t last, auto counts) {
  if (IsUnlocked(id)) return false;
  // Each hit takes one off. With 4 needed, hits at 1, 2 and 5 leave 1 and grant nothing; five hits
  // leave -1, which is enough.
  for (int32_t i = first; i <= last; ++i) needed -= counts(i);
  if (needed > 0) return false;
  Grant(id, GetAchievementName(id));
  return true;
}

// `field` picks the name or the description. The id is both the index into the list and the end of
// the key, as in "ACHIVEMENT_NAME_67".
std::string TextOf(int32_t id, std::string VNAchievements::* field, std::string_view keyPrefix) {
  const auto& all = GameUtility::GetAchivementsData().achievements;
  if (id < 0 || id >= std::ssize(all)) return {};
  if (Service::Get<SqlText>().isGameDefaultLanguage()) return all[id].*field;
  return Service::Get<LocalizationService>().GetXMLLocalizedText(fmt::format("{}{}", keyPrefix, id));
}

}  // namespace

bool CheckAchievementChapterComplete(std::string_view chapter) {
  // A text of any other length becomes 0 and is refused below, as is "a", whose difference from
  // '0' is 49.
  const int32_t number = chapter.size() == 1 ? chapter[0] - '0' : 0;
  if (number < 1 || number > std::ssize(kChapterComplete)) {
    D::Log(fmt::format("Chapter: {} does not have this achievement.", chapter));
    return false;
  }
  D::Log(fmt::format("Checking Achievement: Chapter {}: Complete", chapter));
  if (IsUnlocked(kChapterComplete[number - 1])) return false;

  const VNBranchTreeDictData* const tree = GameUtility::GetBranchTreeData(number);
  if (!tree) {
    D::Log(fmt::format("Chapter {} Branch Tree Data is null. Unable to check achievement.", number));
    return false;
  }
  for (const auto& [id, node] : tree->nodes) {
    // Nodes whose imageId is 0 do not count, and the first locked one among the others ends the
    // check.
    if (node.imageId != 0 && !GetGameData().isBranchTreeIconUnlocked(chapter, std::to_string(id))) {
      D::Log(fmt::format("Locked branch node, Chapter: {} id: {}", chapter, id));
      return false;
    }
  }
  Grant(kChapterComplete[number - 1], fmt::format("Chapter {}: Complete", chapter));
  return true;
}

bool CheckAchievementMemoryCollector() {
  return GrantForEnough(kMemoryCollector, 4, 1, 8, [](int32_t i) {
    return GetGameData().isGalleryUnlocked(fmt::format("CGChapter{0}/CGMemoryFragment{0}", i));
  });
}

bool CheckAchievementDaredevil() {
  return GrantForEnough(kDaredevil, 4, 1, 10, [](int32_t i) {
    return GetGameData().getGameVNVariable(fmt::format("gameDataQuickTimeEvent{}", i)) == 1;
  });
}

bool CheckAchievementQTE() {
  const int32_t difficulty = Runtime::GetPreferences().GetInt(PrefKey("QuickTimeDifficulty"));
  // Difficulty 1 grants 118 and reads keys such as "3QTE-1". Any other value grants 119 but still
  // puts its own number into the key.
  return GrantForEnough(difficulty == 1 ? kMasteryOnNormal : kMasteryOnEasy, 7, 1, 8,
                        [difficulty](int32_t i) {
                          return GetGameData().isQTECompleted(fmt::format("{}QTE-{}", i, difficulty));
                        });
}

bool CheckAchievementAllUnlocked() {
  const auto count = static_cast<int32_t>(GameUtility::GetAchivementsData().achievements.size());
  // This achievement is itself in the range and still locked while counting, hence one less than
  // the total: of 170 entries, 169 must be unlocked. The size test comes first because the id must
  // exist in the data.
  return count > kAllUnlocked && GrantForEnough(kAllUnlocked, count - 1, 0, count - 1, IsUnlocked);
}

std::string GetAchievementName(int32_t id) { return TextOf(id, &VNAchievements::name, "ACHIVEMENT_NAME_"); }

std::string GetAchievementDesc(int32_t id) {
  return TextOf(id, &VNAchievements::description, "ACHIVEMENT_DESC_");
}

void Announce(int32_t id, std::string_view icon, float seconds) {
  Service::Get<PopupService>().ShowToast(Localized("achivementUnlockedToast") + ' ' + GetAchievementName(id),
                                         icon, seconds);
}

}  // namespace hm::AchievementManager
