/*
 * Explores the story depth first, with saveStack as the trail of open questions. SaveGame stores a
 * question's state and pushes it, GetChoice and UpdateChoice pick and mark its answers, and
 * WriteEnding reports the finished route. LoadGame then steps back to the nearest question that is
 * not done and loads its slot, shortening runRoute along with the stack.
 */
#include "shell/developer/test_service.h"

#include <filesystem>

#include <fmt/core.h>

#include "engine/io/files.h"
#include "framework/services/d.h"
#include "framework/services/local_path.h"
#include "framework/services/runtime.h"
#include "media/scenes/scene_service.h"
#include "state/game_utility.h"
#include "state/saves/save_files.h"

namespace hm {
namespace {

// In the order of their chapters, and of their charts.
constexpr std::string_view kCharacters[] = {"Isabella", "Hannah", "Zachary", "Marianne",
                                            "Rebecca",  "Ashton", "Luke"};

std::string SlotPath(int32_t slot) { return fmt::format("{}gameState{}", LocalPath::TestRunPath(), slot); }

}  // namespace

std::string TestService::ReportPath() { return LocalPath::TestRunPath() + "Q&A.txt"; }

void TestService::BeginTestRun() { GameUtility::GetGameStateManager().SetTestRun(true); }

bool TestService::onTest() const { return IsTestRun(); }

void TestService::SaveGame(int32_t value) {
  GameStateManager& saves = GameUtility::GetGameStateManager();
  // True on the first call only. Slot files left from an earlier run would otherwise meet the
  // check below, and their questions would never be pushed.
  if (!std::exchange(firstSaveFlag, true)) {
    saves.Flush();
    std::filesystem::remove_all(LocalPath::TestRunPath());
  }
  // After LoadGame the same question comes up again with its slot still on disk and on the stack,
  // so it must not be pushed twice.
  if (FileExists(SlotPath(value))) return;

  saves.saveData(value);
  saves.FinishSlotWrites();
  GameUtility::GetGameData().setSaveData(
      value, fmt::format("{}_{}", GameUtility::GetGamePlayer().getStageTitle(), Runtime::UnixTime()));
  saveStack.push_back({value});
}

// The condition serves as the number: 1 when the first answer is explored and the second is not,
// otherwise 0, also with an empty stack.
int32_t TestService::GetChoice() const {
  return !saveStack.empty() && saveStack.back().explored[0] && !saveStack.back().explored[1];
}

void TestService::UpdateChoice(int32_t choice_id) {
  if (!saveStack.empty()) saveStack.back().explored.at(choice_id) = true;
}

// With three questions stacked and only the last one done, two steps come off runRoute and one
// entry off the stack, and the second question's slot is loaded. False means that there is nothing
// to go on with.
bool TestService::LoadGame() {
  for (; !saveStack.empty(); saveStack.pop_back()) {
    if (!runRoute.empty()) runRoute.pop_back();
    if (!choiceChecker(saveStack.back())) break;
    // Frees the slot number, so that another question at this depth can be saved under it.
    RemoveFile(SlotPath(saveStack.back().slot));
  }
  if (saveStack.empty()) {
    D::Log("!TEST RUN END!");
    return false;
  }

  newBranch = false;
  const int32_t slot = saveStack.back().slot;
  if (!FileExists(SlotPath(slot))) {
    D::Error("ERROR");
    return false;
  }
  GameLoader::Instance().LoadGame(slot);
  GameUtility::GetGamePlayer().isLoadGame = true;
  Service::Get<SceneService>().VNSceneScreen(true);
  return true;
}

void TestService::WriteEnding(std::string_view chapterName, std::string_view ending) {
  // RefreshBars appends, so without this the meters of earlier calls would pile up. A chapter name
  // outside kCharacters leaves the text empty.
  relationshipString.clear();
  if (const auto found = std::ranges::find(kCharacters, chapterName); found != std::end(kCharacters)) {
    GetRelationShipString(static_cast<int32_t>(found - kCharacters));
  }
  if (count++ % 2 == 1)
    AppendToFile(ReportPath(), fmt::format("{} {} {}\n", runRoute, ending, relationshipString));
}

void TestService::GetRelationShipString(int32_t currentChapter) {
  m_RelationshipStatus = ParseXMLDataToList(GameUtility::GetRelationshipData());
  RefreshBars(currentChapter);
}

// A chart has one meter for each of the other characters.
void TestService::RefreshBars(int32_t currentChapter) {
  // The list is indexed by position in kCharacters, so the relationship data must follow the same
  // order.
  const std::vector<RelationshipMeter>& meters = m_RelationshipStatus.at(currentChapter).m_RelationshipMeters;
  for (size_t k = 0; k < std::min(meters.size(), std::size(kCharacters) - 1); ++k) {
    const float value = GameUtility::GetGamePlayer().getPlayerVNVariable(meters[k].m_Variable);
    // Written as a share of the maximum: 30 of 120 gives 0.25.
    relationshipString +=
        fmt::format("{} {:.7g} ", meters[k].m_WhoseRelationship, value / meters[k].m_MaxValue);
  }
}

}  // namespace hm
