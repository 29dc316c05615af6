/*
 * Drives the extras panel, the music room and the collection popups by clicks and keys, and checks
 * what is shown and what sounds. Tests that begin at the title go through OpenFromTitle, while the
 * last two boot without it and put the screen up themselves. Progress comes either from a stage
 * played by Earn, which quits before the panel is opened, or from writing straight to the game
 * data.
 */
#include "engine/io/files.h"
#include "extras/menu/music_room.h"
#include "extras/menu/vn_extras.h"
#include "media/popups/popup_service.h"
#include "stage/effects/rotation_ping_pong_script.h"
#include "support/tone.h"
#include "title_panel_test.h"

namespace hm {
namespace {

using testing::ElementsAre;

class ExtrasScreenTest : public TitlePanelTest {
 protected:
  // The found script is dereferenced at once, so this may be called only in a scene that has one.
  bool Creaks() { return scene().FindComponent<RotationPingPongScript>()->isPlaySound; }
  // The popups must be gone before the 1.5 seconds start, since the sound checks read a single
  // moment and do not wait themselves.
  void ExpectTheTitleBack() {
    WaitForNoPopup();
    Wait(1.5);
    EXPECT_TRUE(Plays("HollowmereMainTheme"));
    EXPECT_TRUE(Creaks());
  }
};

TEST_F(ExtrasScreenTest, AnEarnedAchievementShowsAfterARestartAndTheRestStayHidden) {
  // Achievements 3 and 10 are earned and 4 is not, so the clicks below meet one revealed entry and
  // one still hidden.
  Earn(R"(achievement variable1='3' speed='4' : Circle_Achievement
          achievement variable1='10' speed='4' : Circle_Achievement)");
  OpenFromTitle("ExtrasButton");
  EXPECT_TRUE(HasControl("Achievements - 1%"));
  EXPECT_TRUE(Shows("???"));
  EXPECT_FALSE(HasControl("TrailerButton"));
  EXPECT_FALSE(HasControl("ClosingNoteButton"));

  Click("Achievement3");
  EXPECT_TRUE(Shows("One Metre Sixty"));
  EXPECT_TRUE(Shows("See who is at the window."));
  Click("Achievement4");
  EXPECT_TRUE(Shows("???"));
  // The hint of entry 3 must be gone too, or choosing a hidden entry would leave the former text
  // standing.
  EXPECT_FALSE(Shows("See who"));

  Key("Escape");
  Click("ExtrasButton");
  Click("CloseButton");
  EXPECT_TRUE(HasControl("NewGameButton"));
}

TEST_F(ExtrasScreenTest, ARefreshFindsAPictureForEveryAchievementAndOpensTheFirst) {
  OpenFromTitle("ExtrasButton");
  // The panel is already open when the claims are written, so what it shows next has to come from
  // RefreshAssets.
  for (const VNAchievements& each : GameUtility::GetAchivementsData().achievements) {
    GameUtility::GetGameData().setAchivementClaimed(each.id);
  }
  scene().FindComponent<VNExtras>()->RefreshAssets();
  Wait();
  EXPECT_TRUE(Shows("Here Again"));
}

TEST_F(ExtrasScreenTest, TheTrailerAndTheCreditsSilenceTheTitleAndGiveItBack) {
  Boot();
  // Set so that TrailerButton, absent in the first test, is there to be clicked.
  GameUtility::GetGameData().setGameVNVariable("GameTrailer", 1);
  OpenFromTitle("ExtrasButton");
  // The second viewing starts from what the first left behind, which catches a title sound that is
  // given back only once.
  for (int viewing = 0; viewing < 2; ++viewing) {
    Click("TrailerButton");
    Wait(3);
    EXPECT_THAT(ObservePopups(), ElementsAre("TrailerFullScreenCanvas", "VideoCanvas"));
    EXPECT_FALSE(Plays("HollowmereMainTheme"));
    EXPECT_FALSE(Creaks());
    Key("Escape");
    ExpectTheTitleBack();
  }

  Click("CreditsButton");
  Wait(4);
  EXPECT_TRUE(Plays("EDThemeFull"));
  EXPECT_FALSE(Creaks());
  Tap(640, 360);
  ExpectTheTitleBack();
}

TEST_F(ExtrasScreenTest, TheMusicRoomPlaysTheFilesItFindsAndWarnsOfTheOthers) {
  // The music folder is beside the assets.
  std::filesystem::create_symlink(m_options.app.assetsFolder, m_data / "assets");
  // Changed before the boot, so that the folder beside the assets is now m_data / "MusicRoom",
  // where the test can write.
  m_options.app.assetsFolder = m_data / "assets";
  // Only the waltz gets a file. Reel and Clocks are listed in the data with nothing to play.
  WriteFile(m_data / "MusicRoom/OGG/waltz.ogg", ToneFile(2));
  BootWith("MusicData", R"(<VNMusicData>
    <MusicBatch category="Inn"><Song songName="Waltz" assetName="waltz"/><Song songName="Reel" assetName="reel"/></MusicBatch>
    <MusicBatch category="House"><Song songName="Clocks" assetName="clocks"/></MusicBatch>
  </VNMusicData>)");
  GameLoader::Instance().LoadMusicData();
  const Object& room = *scene().Instantiate("Extras/MusicRoom");
  // The second child of a button is read as its glow. Category buttons are SongButtons too, which
  // is why "House" and "Inn" turn up among the song names.
  const auto glowing = [&] {
    std::vector<std::string> names;
    for (const SongButton* button : room.GetComponentsInChildren<SongButton>()) {
      if (button->Owner().Children()[1]->ActiveSelf()) names.push_back(button->SongName());
    }
    return names;
  };

  Click("Waltz");
  Wait(1);
  EXPECT_TRUE(Plays("waltz"));
  Click("House");
  // Waltz drops out of the list while House is open and is back with Inn, so changing the category
  // does not lose the chosen song.
  EXPECT_THAT(glowing(), ElementsAre("House"));
  Click("Inn");
  EXPECT_THAT(glowing(), ElementsAre("Inn", "Waltz"));

  // The warning is still up 4 seconds after the second click and gone 5.5 seconds after it.
  Click("Reel");
  Wait(4);
  Click("Reel");
  Wait(4);
  EXPECT_TRUE(Shows("not in the music folder"));
  // A song without a file takes no glow, and Waltz has lost its own.
  EXPECT_THAT(glowing(), ElementsAre("Inn"));
  Wait(1.5);
  EXPECT_FALSE(Shows("not in the music folder"));

  Click("FolderButton");
  EXPECT_THAT(driver().platform().record.openedAddresses, ElementsAre("file://" + m_data / "MusicRoom"));
}

TEST_F(ExtrasScreenTest, TheCollectionsAlsoOpenAsPopupsThatEitherWayCloses) {
  Boot();
  PopupService& popups = Service::Get<PopupService>();
  // Pairs the method that opens a screen with a control found on that screen, so one loop can
  // serve all three.
  const std::pair<Object* (PopupService::*)(), std::string_view> screens[] = {
      {&PopupService::ShowGalleryCanvas, "Category1"},
      {&PopupService::ShowExtrasCanvas, "CreditsButton"},
      {&PopupService::ShowAchievementCanvas, "Achievement1"}};
  for (const auto& [show, control] : screens) {
    for (const bool byKey : {false, true}) {
      // A null result ends the test here, as the checks after it would have no screen to look at.
      ASSERT_TRUE((popups.*show)());
      Wait();
      EXPECT_TRUE(HasControl(control)) << control;
      byKey ? Key("Escape") : Click("CloseButton");
      WaitForNoPopup();
    }
  }
}

}  // namespace
}  // namespace hm
