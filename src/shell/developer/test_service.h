// The bookkeeping of a depth-first walk through the story's two-way choices: save before each, and load again
// to take the other answer. BranchExplorer does the walking.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "extras/relationships/relationship_status.h"
#include "framework/services/service.h"

namespace hm {

class TestService : public CSingleton {
 public:
  // A question on the present route.
  struct Entry {
    int32_t slot = 0;
    std::array<bool, 2> explored{};
  };

  // Where the routes are written.
  static std::string ReportPath();
  static bool choiceChecker(const Entry& entry) { return entry.explored[0] && entry.explored[1]; }

  // From now on every save file lies in the test-run folder. There is no way back within a run: the records
  // in memory are no longer the player's.
  void BeginTestRun();
  bool onTest() const;

  // Does nothing for a question that was saved before. The first save of a run empties the folder.
  void SaveGame(int32_t value);
  // The last question's first answer that has not been tried.
  int32_t GetChoice() const;
  void UpdateChoice(int32_t choice_id);
  // Goes back to the last question that has an untried answer. False when there is none: the run is over.
  bool LoadGame();

  void WriteQuestion(int32_t answer) { runRoute += std::to_string(answer); }
  // Every second call adds the route to the report.
  void WriteEnding(std::string_view chapterName, std::string_view ending);
  void GetRelationShipString(int32_t currentChapter);

  std::string runRoute;  // A digit for each answer so far.
  std::string relationshipString;
  bool newBranch = false;

 private:
  void RefreshBars(int32_t currentChapter);

  std::vector<Entry> saveStack;
  int32_t count = 0;
  bool firstSaveFlag = false;
  std::vector<RelationshipStatus> m_RelationshipStatus;
};

}  // namespace hm
