/*
 * Works out how much of the gallery, endings, achievements and branch trees is unlocked, as text
 * such as "66%". Each function walks its list, feeds a Tally one yes or no per item and returns
 * the percentage. Without loaded game data the result is an empty string, which differs from the
 * "0%" given when there is nothing to count.
 */
#include "extras/progress_tracker.h"

#include <limits>

#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "framework/services/d.h"
#include "state/game_utility.h"

namespace hm::ProgressTracker {
namespace {

using namespace GameUtility;

// Stands for "up to the end", as the loops also stop at the size of the list.
constexpr int32_t kLast = std::numeric_limits<int32_t>::max();

class Tally {
 public:
  void Count(bool unlocked) {
    ++m_counted;
    m_unlocked += unlocked;
  }
  std::string Percentage() const {
    // Whole-number division rounds down: 2 of 3 gives 200 / 3 = 66, and 199 of 200 gives 99, so
    // "100%" appears only when everything is unlocked. The test avoids dividing by zero.
    return std::to_string(m_counted ? m_unlocked * 100 / m_counted : 0) + "%";
  }

 private:
  int32_t m_counted = 0;
  int32_t m_unlocked = 0;
};

bool Loaded() { return GetGameStateManager().GetGameData() != nullptr; }

// Both ends are included, so 2 and 2 count the third tab alone.
std::string EpilogueProgress(int32_t firstTab, int32_t lastTab) {
  if (!Loaded()) return {};
  const auto& tabs = GetEndingsData().VNEndingsTabs;
  Tally tally;
  for (int32_t i = std::max(firstTab, 0); i <= lastTab && i < std::ssize(tabs); ++i) {
    for (const VNEndingsItems& ending : tabs[i].VNEndingsItems) {
      tally.Count(GetGameData().isEndingUnlocked(std::to_string(ending.id)));
    }
  }
  return tally.Percentage();
}

}  // namespace

void ProgressText::Describe(Fields& fields) {
  fields.Required("targetText", targetText);
  fields("id", id);
}

std::string GetGalleryUnlockedProgressByBatch(int32_t batchID) {
  return GetGalleryUnlockedProgressBatches(batchID, batchID);
}

std::string GetGalleryUnlockedProgressBatches(int32_t startBatchID, int32_t lastBatchID) {
  if (!Loaded()) return {};
  const auto& batches = GetGalleryData().VNGalleryBatches;
  Tally tally;
  // A negative start is raised to 0, but the end is left as it is: -1 to 1 counts batches 0 and 1,
  // while -1 to -1 counts none and gives "0%".
  for (int32_t i = std::max(startBatchID, 0); i <= lastBatchID && i < std::ssize(batches); ++i) {
    for (const VNGalleryItem& item : batches[i].VNGalleryItems) {
      tally.Count(GetGameData().isGalleryUnlocked(item.AssetName));
    }
  }
  return tally.Percentage();
}

std::string GetGalleryUnlockedProgress() { return GetGalleryUnlockedProgressBatches(0, kLast); }

std::string GetCGEpilogueProgress() {
  for (const VNEndingsTabs& tab : GetEndingsData().VNEndingsTabs) D::Log(tab.tabName);
  return EpilogueProgress(0, kLast);
}

std::string GetCGEpilogueProgressByBatch(int32_t batchID) { return EpilogueProgress(batchID, batchID); }

std::string GetAchievementProgress() {
  if (!Loaded()) return {};
  Tally tally;
  for (const VNAchievements& achievement : GetAchivementsData().achievements) {
    tally.Count(GetGameData().isAchivementUnlocked(achievement.id));
  }
  return tally.Percentage();
}

std::string GetBranchTreeUnlockedProgress(int32_t chapter) {
  const VNBranchTreeDictData* const tree = GetBranchTreeData(chapter);
  if (!tree || !Loaded()) return {};
  Tally tally;
  for (const auto& [id, node] : tree->nodes) {
    // Nodes without an image are left out of both counts: of 10 nodes with 4 such, 3 unlocked
    // icons make 3 of 6, or "50%".
    if (node.imageId == 0) continue;
    tally.Count(GetGameData().isBranchTreeIconUnlocked(std::to_string(chapter), std::to_string(id)));
  }
  return tally.Percentage();
}

}  // namespace hm::ProgressTracker
