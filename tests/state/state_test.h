// A run whose records are loaded, with a small relationship chart as its only data.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "state/game_utility.h"
#include "support/framework_test.h"

namespace hm {

class StateTest : public FrameworkTest {
 protected:
  // Gives each data file not listed below an empty root element, so that the start logs nothing
  // about missing files. A test that changes m_dataFiles has to call StartUp again, as the files
  // are read there.
  void SetUp() override {
    for (const char* name : {"Gallery", "Journal", "Credits"}) {
      m_dataFiles[fmt::format("{}Data.xml", name)] = fmt::format("<VN{}Data/>", name);
    }
    for (int chapter = 1; chapter <= 7; ++chapter) {
      m_dataFiles[fmt::format("BranchingTreeData{}.xml", chapter)] = "<VNBranchTreeData/>";
    }
    StartUp();
  }

  void StartUp() {
    // Quitting comes first because it writes the records of the running game. A test that plants
    // its own save file must quit before that, or this call would write over it.
    Quit();
    ShipPackage("xmlfiles", m_dataFiles);
    Restart();
    GameLoader::Instance().LoadGameStateDatas();
  }

  static GameStateManager& Manager() { return GameUtility::GetGameStateManager(); }
  static GameData& Data() { return GameUtility::GetGameData(); }
  static GamePlayer& Slot() { return GameUtility::GetGamePlayer(); }

  // The list is split at underscores, so a name that contains one cannot be set this way and needs
  // setPlayerVNVariable.
  static void Assign(std::string_view list, bool isFromLoading = false) {
    GameUtility::ParseAndSetValues(Split(list, '_'), isFromLoading);
  }
  static int32_t Variable(std::string_view name) { return Slot().getPlayerVNVariable(name); }

  std::string SavePath(const std::string& suffix) const {
    return m_folder / ("data/State/v5/gameState" + suffix);
  }

  // trust stands in the chart twice on purpose: readers of the chart have to count it once.
  ZipEntries m_dataFiles{{"AchievementData.xml", "<VNAchievementsData/>"},
                         {"EndingData.xml", "<VNEndingsData/>"},
                         {"RelationshipChartData.xml", R"(<VNRelationshipChartData><VNRelItem>
                            <VNRelationshipStatus variable="trust"/><VNRelationshipStatus variable="trust"/>
                            <VNRelationshipStatus variable="fear"/></VNRelItem></VNRelationshipChartData>)"}};
};

// Stands where the story engine does.
class FakeStory : public Component, public IVNManager {
 public:
  // Null until a test fills position.
  Json ToDict() const override { return position; }
  void NewRelationshipFound() override { ++notices; }

  Json position;
  int notices = 0;
};

}  // namespace hm
