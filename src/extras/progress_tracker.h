// How much of each collection the game-wide record has unlocked, as a label shows it: "66%". Nothing to count
// is "0%", and before the records are loaded every answer is empty.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ref.h"

namespace hm {

class Fields;
class Text;

namespace ProgressTracker {

// A label, and the batch, tab or chapter that it reports on: <ProgressText targetText id/> in a screen.
struct ProgressText {
  void Describe(Fields& fields);

  Ref<Text> targetText;
  int32_t id = 0;
};

// Batches and tabs count from 0, by their place in the data file.
std::string GetGalleryUnlockedProgressByBatch(int32_t batchID);
std::string GetGalleryUnlockedProgressBatches(int32_t startBatchID, int32_t lastBatchID);
std::string GetGalleryUnlockedProgress();
std::string GetCGEpilogueProgress();
std::string GetCGEpilogueProgressByBatch(int32_t batchID);
std::string GetAchievementProgress();
// Chapters count from 1.
std::string GetBranchTreeUnlockedProgress(int32_t chapter);

}  // namespace ProgressTracker
}  // namespace hm
