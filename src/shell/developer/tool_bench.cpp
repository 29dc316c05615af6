// Stands in for the title in the scenes of the developers' tools. It starts the services on a fresh record
// and as a test run, so that no tool touches a player's saves.
#include "engine/scene/fields.h"
#include "media/sound/sound_service.h"
#include "media/text/sql_text.h"
#include "shell/developer/test_service.h"
#include "state/game_utility.h"

namespace hm {

class ToolBench : public Component {
  void Awake() override {
    Service::Get<TestService>().BeginTestRun();
    GameLoader::Instance().LoadGameStateDatas();
    GameData& data = GameUtility::GetGameData();
    data.RunDefaultStateScript();
    // With nothing to download, the tools work on whatever is installed.
    data.DlcVersionsData.parseManifestString(R"({"version":"0","packages":[]})");

    Service::Get<SqlText>().Init();
    Service::Get<SqlText>().LoadLanguageSetting();
    Service::Get<SoundService>().LoadSoundSettings();
  }
};

HM_COMPONENT(ToolBench);

}  // namespace hm
