/*
 * Checks how a scene switch works together with the cover, the popups and the sounds. The fixture
 * supplies bare scenes and layers as in-memory resources, and the tests request switches and look
 * at the state part way through and after the end.
 */
#include "media/scenes/scene_service.h"

#include "engine/audio/mixer.h"
#include "framework/utilities/game_status.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "media/tweens/tween_fade.h"
#include "support/framework_test.h"
#include "support/tone.h"

namespace hm {
namespace {

class SceneServiceTest : public FrameworkTest {
 protected:
  // Filled in the constructor, which runs before any SetUp, so the resources exist when the
  // framework starts.
  SceneServiceTest() {
    for (const std::string name : {"MobileStartScene", "MobileVNScene", "EndGameScene"}) {
      m_resources["Scenes/" + name + ".xml"] = "<Object name='Root'/>";
    }
    m_resources["Persistent/Fade.xml"] =
        "<Object name='Fade'><CanvasGroup alpha='0'/><TweenFade enabled='false'/></Object>";
    m_resources["Persistent/ForceTransitionBlock.xml"] = "<Object name='Block'/>";
    m_resources["uilayers/Note.xml"] = "<Object name='Note'/>";
    ShipPackage("sounds", {{"Wind.wav", ToneFile(1)}});
  }

  static SceneService& scenes() { return Service::Get<SceneService>(); }
  static PopupService& popups() { return Service::Get<PopupService>(); }
};

TEST_F(SceneServiceTest, OneSwitchRunsBehindTheCoverAndTakesSoundsAndPopupsWithIt) {
  int loads = 0;
  SceneService::OnPostSceneLoaded().Connect(nullptr, [&](const KorvArgs&) { ++loads; });
  Service::Get<SoundService>().playLoopingSound("Wind");
  popups().CreateUiLayer("Note", true, true);
  scenes().Restart();
  EXPECT_FALSE(GameStatus::Current().LoadingScene) << "the title does not reload itself";

  scenes().VNSceneScreen(true);
  // Ignored because the first switch is still running; otherwise the end scene would show up
  // below.
  scenes().EndGameSceneScreen(true);
  WaitSeconds(0.9);
  // The service names its target before the scene is loaded: after 0.9 s the scene in place is
  // still the unnamed one.
  EXPECT_EQ(scenes().CurrentScene(), "MobileVNScene");
  EXPECT_EQ(scene().Name(), "");
  WaitSeconds(3);
  EXPECT_EQ(scene().Name(), "MobileVNScene");
  EXPECT_EQ(scenes().LastScene(), "MobileStartScene");
  // The story scene arrives with the cover still black, unlike the end and title scenes.
  EXPECT_EQ(popups().FadeComponent().alpha(), 1);
  EXPECT_THAT(popups().OpenPopups(), testing::IsEmpty());
  EXPECT_THAT(engine().mixer().PlayingClips(), testing::IsEmpty());

  scenes().VNSceneScreen(false);
  Frames(5);
  // One load from the covered switch and one from this uncovered one, which reloads the scene
  // already running and needs no more than five frames.
  EXPECT_EQ(loads, 2);
}

TEST_F(SceneServiceTest, TheEndAndTitleScenesArriveUncoveredAndUnblocked) {
  for (const char* name : {SceneService::EndGameScene, SceneService::MobileStartScene}) {
    popups().ForceTransitionBlocking(true);
    scenes().LoadScene(name, true);
    WaitSeconds(2.5);
    EXPECT_EQ(scene().Name(), name);
    EXPECT_EQ(popups().FadeComponent().alpha(), 0);
    EXPECT_FALSE(popups().ForceTransitionBlock().ActiveSelf());
  }
}

}  // namespace
}  // namespace hm
