// A fixture that plays scripts of the test's own in the real story scene, without passing through the title.
#pragma once

#include <fmt/format.h>

#include "engine/io/package.h"
#include "engine/io/preferences.h"
#include "framework/services/game_constants.h"
#include "framework/utilities/game_status.h"
#include "media/scenes/scene_service.h"
#include "media/text/sql_text.h"
#include "state/game_utility.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_save_load_handler.h"
#include "story/ui/vn_ui_manager.h"
#include "support/engine_test.h"
#include "support/game_test.h"

namespace hm {

// One command to a line: its name, its attributes as in XML, and after " : " its Value. Line ids count
// from 1.
//
//   say vntext='Hello' name='None'
//   wait transition='TRANSITION' : 0.5
inline std::string StageXml(int number, std::string_view lines, int next, std::string_view header = {}) {
  std::string items;
  int idx = 0;
  for (const std::string& written : Split(lines, '\n')) {
    const std::string_view line = Trim(written);
    if (line.empty()) continue;
    const std::string_view name = Words(line).front();
    int id = 0;
    while (id < kVNActionCount && ActionName(static_cast<VNActions>(id)) != name) ++id;
    const size_t colon = std::min(line.find(" : "), line.size());
    items += fmt::format("<VNItem id='{}' idx='{}'{}><![CDATA[{}]]></VNItem>\n", id, ++idx,
                         line.substr(name.size(), colon - name.size()),
                         line.substr(std::min(colon + 3, line.size())));
  }
  return fmt::format(
      "<VNStageData><Chapter>{}</Chapter>{}<ChapterName>ChapterIsabella</ChapterName><Background>None</"
      "Background>"
      "<BGM>None</BGM><items>{}</items><NextChapter>{}</NextChapter></VNStageData>",
      number, header, items, next);
}

class StoryTest : public GameTest {
 protected:
  using enum VNManager::VNManagerState;
  using enum VNManager::VNManagerInputMode;

  StoryTest() { InstallAllChapters(); }

  void Stage(int number, std::string_view lines, int next = 2, std::string_view header = {}) {
    m_scripts[fmt::format("{}.xml", number)] = StageXml(number, lines, next, header);
  }

  // Starts the services, as the title would, with the test's scripts in place of the game's.
  void Boot() {
    Quit();
    if (!m_scripts.empty()) InstallScripts();
    Start("EmptyScene");
    GameUtility::InitializeGameServices();
    GameLoader::Instance().LoadGameStateDatas();
    Service::Get<SqlText>().Init();
    Service::Get<SqlText>().LoadLanguageSetting();
    GameUtility::GetGameData().DlcVersionsData.parseManifestString(R"({"version":"1","packages":[]})");
  }

  void NewGame() {
    if (!Runtime::Exists()) Boot();
    GameLoader::Instance().LoadGame(GameLoader::kNewGameSlot);
    Service::Get<SceneService>().VNSceneScreen(false);
    WaitForStory();
  }

  void Save(int slot) {
    GameUtility::GetGameStateManager().saveData(slot);
    GameUtility::GetGameStateManager().FinishSlotWrites();
  }

  void Load(int slot) {
    VNSaveLoadHandler::LoadGameFlow(slot);
    WaitForStory();
  }

  // Until the new scene has lifted the cover, or has put up a card or a notice.
  void WaitForStory() {
    WaitUntil([] { return !GameStatus::Current().LoadingScene; });
    Wait(1.3);
  }

  VNManager& story() { return *Ref(VNManager::Instance()); }
  std::pair<int, int> Position() { return {story().CurrentChapter(), story().CurrentStageLineIndex()}; }
  std::string Line() { return std::string(Trim(ObserveStory()->line)); }
  int Variable(std::string_view name) { return GameUtility::GetGamePlayer().getPlayerVNVariable(name); }
  void SetPref(std::string_view name, int value) { engine().prefs().SetInt(PrefKey(name), value); }

  void WaitForLine(std::string_view text, int line = __builtin_LINE()) {
    WaitUntil([&] { return Line() == text && story().CurrentState() == IDLE; }, 30, text, line);
  }
  // Taps on from the line that is up, once it has been typed.
  void Next(int line = __builtin_LINE()) {
    WaitUntil([&] { return story().CurrentState() == IDLE; }, 30, "the story to rest", line);
    Click("DialogueBox", line);
  }

  void InstallScripts() {
    ZipEntries entries = m_scripts;
    const auto shipped = Package::Open(BuildFolder() / "assets/Android/xmlfiles");
    for (const std::string& name : shipped->Names()) {
      if (!ParseInt(name)) entries.emplace(name + ".xml", shipped->Load<TextAsset>(name)->text);
    }
    WriteZip(m_data / "GameDLC/xmlfiles", entries);
  }

  ZipEntries m_scripts;
};

}  // namespace hm
