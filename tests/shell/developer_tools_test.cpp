/*
 * Runs the developers' scenes and the debug overlay in a started game and checks what they show,
 * play, log and write. A test prepares stage scripts where it needs them, starts a scene by name,
 * drives it with clicks, keys and waits, and then reads its texts, sounds, pictures or files.
 * Stage() has to provide a script before NameChapter() can rename its chapter, and both have to
 * come before the scripts are installed or the game starts.
 */
#include "engine/animation/skeleton_animation.h"
#include "engine/io/files.h"
#include "engine/ui/dropdown.h"
#include "framework/services/d.h"
#include "media/popups/popup_service.h"
#include "shell/developer/test_script.h"
#include "shell/developer/test_service.h"
#include "stage/characters/emotions.h"
#include "story/ui/vn_ui_manager.h"
#include "support/shipped_copy.h"
#include "title_test.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::StartsWith;

class DeveloperToolsTest : public TitleTest {
 protected:
  // Maps the path of each file directly in the folder to its content. Folders are not entered, so
  // what the explorer keeps under TestRun is left out of the comparison.
  std::map<std::string, std::string> PlayersSaves() {
    std::map<std::string, std::string> files;
    for (const auto& file : fs::directory_iterator(m_data / "State/v5")) {
      if (file.is_regular_file()) files[file.path()] = ReadFile(file.path()).value();
    }
    return files;
  }
  // Replaces from the opening tag up to the closing one, which stays: of
  // <ChapterName>Old</ChapterName> the part <ChapterName>Old goes and is written again with the
  // new name. at() throws when the stage has not been set.
  void NameChapter(int stage, std::string_view name) {
    std::string& script = m_scripts.at(fmt::format("{}.xml", stage));
    const size_t from = script.find("<ChapterName>"), to = script.find("</ChapterName>");
    script.replace(from, to - from, fmt::format("<ChapterName>{}", name));
  }
  Dropdown& List(std::string_view name) { return *Ref(Ref(scene().Find(name))->GetComponent<Dropdown>()); }
};

TEST_F(DeveloperToolsTest, TheOverlayAddsThePlaceInTheStory) {
  Stage(1, "say vntext='one' name='None'");
  StartToTitle();
  Service::Get<PopupService>().ShowDebugInfo(true);
  Wait();
  // On the title the overlay ends after the frame rate; the scene, line and index follow only once
  // a stage is being played.
  EXPECT_THAT(Texts(), Contains("GameScene: MobileStartScene\nFPS: 30\n"));
  NewGame();
  EXPECT_TRUE(
      Shows("MobileVNScene\nFPS: 30\nCurrent Scene No.: 1\nCurrent Line No.: 1\nCurrent Line Index: 1\n"));
}

TEST_F(DeveloperToolsTest, TheExplorerWalksEveryRouteAndLeavesThePlayersSavesAlone) {
  // Only the second choice adds the weight to the meter. With weights 4, 2 and 1 in the order of
  // the questions, the choices of a route read as a binary number that equals what the meter
  // gained.
  const auto question = [](int weight) {
    return fmt::format(R"(say vntext='Well' name='None'
                          question vntext='Which?'
                          choice vntext='This'
                          choice vntext='That' variable1='IsabellaHannah+{}_gameDataWalked+1'
                          say vntext='So be it' name='None'
                       )",
                       weight);
  };
  Stage(1, question(4) + question(2));
  Stage(2, question(1), 3);
  Stage(3, "say vntext='Beyond' name='None'");
  NameChapter(2, "Isabella");
  NewGame();
  Save(0);
  Quit();
  // Taken after the game has quit, so the writes of quitting are in it. At least four files must
  // be there, or comparing them would prove little.
  const auto before = PlayersSaves();
  ASSERT_GE(before.size(), 4u);
  // A leftover in the explorer's own folder, which must not disturb the new run.
  WriteFile(m_data / "State/v5/TestRun/gameState1", "of an earlier run");

  Start("BranchExplorerScene");
  std::vector<std::string> log;
  // An error fails the test the moment it is logged. The observer refers to the local log, so it
  // has to be removed before the test ends.
  D::SetObserver([&](Severity severity, std::string_view line) {
    EXPECT_NE(severity, Severity::Error) << line;
    log.emplace_back(line);
  });
  WaitUntil([&] { return Shows("The run is over"); }, 120);
  EXPECT_EQ(scene().Name(), "VNScene 1");
  EXPECT_THAT(log, Contains(testing::HasSubstr("!TEST RUN END!")).Times(1));
  D::SetObserver({});

  const VNRelationshipStatus meter = GameUtility::GetRelationshipData().relationshipstatus.at(0);
  const std::vector<std::string> routes = Split(Trim(ReadFile(TestService::ReportPath()).value()), '\n');
  // Three questions with two choices each give 2 * 2 * 2 = 8 routes.
  ASSERT_THAT(routes, testing::SizeIs(8));
  // Route 5, for example, is 101: second choice at the first and third question, 4 + 1 = 5 on top
  // of the initial value, and that sum divided by the meter's maximum as the share.
  for (int route = 0; route < 8; ++route) {
    const float share = static_cast<float>(meter.initialvalue + route) / meter.maxvalue;
    EXPECT_THAT(routes[route], StartsWith(fmt::format("{:03b} Stage2 {} {:.7g} ", route, meter.name, share)));
  }
  Quit();
  EXPECT_EQ(PlayersSaves(), before);
}

TEST_F(DeveloperToolsTest, TheScannerCountsABackgroundUnderItsFirstChapter) {
  Stage(1, "bgchange : Hall\n bgchange : attic");
  Stage(7, "bgchange : Hall\n bgchange : Cellar");
  NameChapter(1, "Isabella");
  NameChapter(7, "Hannah");
  InstallScripts();
  // The installed scripts shadow the shipped ones, so these must be the same.
  const ShippedCopy shipped("xmlfiles");
  // Without further options copy_file refuses a target that exists, so the place of the package in
  // the copy has to be empty until now.
  std::filesystem::copy_file(m_data / "GameDLC/xmlfiles", shipped.Package());
  m_options.app.assetsFolder = shipped.Assets();
  Start("ScriptScannerScene");
  // Hall occurs in both chapters but is counted 2 under Isabella, where it first appears, and is
  // not listed under Hannah. The names are sorted without regard to case: attic comes before Hall.
  EXPECT_THAT(Texts(), Contains("Isabella\n"
                                "Item: attic, Type: BG, Count: 1\n"
                                "Item: Hall, Type: BG, Count: 2\n"
                                "Item: None, Type: BG, Count: 2\n"
                                "Hannah\n"
                                "Item: Cellar, Type: BG, Count: 1\n"));
  // Stops the game while the copy of the shipped assets still exists.
  Quit();
}

TEST_F(DeveloperToolsTest, EverythingThatThePanelOffersPlays) {
  Start("VATestScene");
  Wait(3.1);
  const VNUIManager& stage = *scene().FindComponent<VNUIManager>();
  EXPECT_TRUE(stage.FindCharacter("Isabella"));
  Click("TalkButton");
  Wait(0.2);
  EXPECT_THAT(Sounds(), ElementsAre("CH1S170"));

  EXPECT_THAT(List("EmotionList").Options(), Contains("Emotion17Concerned"));
  // Whatever the list offers must be an emotion that the stage can find by that name.
  for (const std::string& emotion : List("EmotionList").Options())
    EXPECT_TRUE(FindEmotion(emotion)) << emotion;
  // The lists of emotions, poses, arms and animations come before CharacterList, so their options
  // are played while the first character is there.
  for (const auto name :
       {"EmotionList", "PoseList", "ArmsList", "AnimationList", "CharacterList", "LineList"}) {
    for (int option = 0; option < std::ssize(List(name).Options()); ++option) {
      List(name).SetValue(option);
      Click("TalkButton");
      Wait(1);
    }
  }
  // The run through CharacterList ends with Luke, who has to replace Isabella and not stand beside
  // her.
  EXPECT_TRUE(stage.FindCharacter("Luke") && !stage.FindCharacter("Isabella"));
}

TEST_F(DeveloperToolsTest, TheFaceTestChangesPicturesInPlace) {
  Start("FaceTestScene");
  testScript& face = *scene().FindComponent<testScript>();
  SkeletonAnimation& rig = *scene().FindComponent<SkeletonAnimation>();
  // Returns the attachment itself and not its name, so a test can tell a changed picture from a
  // changed attachment.
  const auto shown = [&](std::string_view slot) { return rig.GetSkeleton()->FindSlot(slot)->attachment; };
  const auto shows = [&](std::string_view slot, std::string_view picture) {
    return shown(slot) && shown(slot)->region.name.find(picture) != std::string::npos;
  };
  const Attachment* const lips = shown("LIPS");
  // One whole blink: the lids must close within 5.2 s and be open again at most 0.4 s later.
  WaitUntil([&] { return shows("EYELIDS", "lids-closed"); }, 5.2);
  WaitUntil([&] { return shows("EYELIDS", "lids-open"); }, 0.4);

  Key("S");
  Key("X");
  Wait(1);
  EXPECT_EQ(rig.AnimationName(), "front-side1");
  EXPECT_TRUE(shows("LIPS", "lips-small") && shows("EMO", "emo-blush") && shows("EYEBROWS", "brows-sad"));
  // The picture in the slot is another one while the attachment is the same object: the region was
  // changed in place.
  EXPECT_EQ(shown("LIPS"), lips);
  for (const auto key : {"Z", "C", "V"}) Key(key);
  EXPECT_FALSE(shows("LIPS", "lips-small"));

  face.PlayVoice(1);
  face.StartRoutine(face.ShoutTalk(0.1f, 1));
  WaitUntil([&] { return shows("LIPS", "lips-shout"); }, 0.3);
  WaitUntil([&] { return shows("LIPS", "lips-rest"); }, 0.5);
  EXPECT_THAT(Sounds(), testing::UnorderedElementsAre("Rebec", "FaceTestVoice1"));
  // Once the blinking is stopped the lids end up closed and stay so. The 6 s are longer than the
  // wait that was enough for a blink above.
  face.StopBlink();
  Wait(6);
  EXPECT_TRUE(shows("EYELIDS", "lids-closed"));
}

TEST_F(DeveloperToolsTest, TheMeterCountsRealFramesAndTheTrialScrolls) {
  Start("FrameRateScene");
  // Game time runs twice as fast, yet the meter must still show 30, so it may not count by scaled
  // time.
  engine().clock().SetTimeScale(2);
  Wait(1);
  EXPECT_THAT(Texts(), ElementsAre("30.00 FPS"));

  Start("ScrollViewTrialScene");
  // The pointer is placed before the first picture is taken, so turning the wheel is the only
  // input between the two.
  driver().Move({640, 360});
  const Bitmap before = Shot();
  driver().TurnWheel(-2);
  Wait(0.1);
  EXPECT_TRUE(!std::ranges::equal(Shot().Pixels(), before.Pixels()));
}

}  // namespace
}  // namespace hm
