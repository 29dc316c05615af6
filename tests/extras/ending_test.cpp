/*
 * Follows the end of the game through its popups: the credits, the coda or closing note after
 * them, and the way back to the title. Credits that run to their end lead to the coda, while a tap
 * that cuts them short leads to the note. Further tests open the popups directly, to check the
 * callback of the credits, the blocks built from their data and the end of the demo. Many steps
 * depend on time, because popups ignore input while they fade in.
 */
#include "engine/ui/text.h"
#include "media/popups/popup_service.h"
#include "title_panel_test.h"

namespace hm {
namespace {

using testing::ElementsAre;

constexpr char kNote[] = "EndOfGameHollowmereCanvas";

class EndingTest : public TitlePanelTest {
 protected:
  // Reads the only line of the first stage, after which the credits open. The coda stands ready as
  // the stage that follows them.
  void PlayToTheCredits() {
    Stage(1, "say vntext='The end.' name='None'", 1000);
    Stage(1001, "say vntext='A coda.' name='None'");
    NewGame();
    Next();
    WaitForPopup("CreditsCanvas");
  }
  void WaitForPopup(std::string name) {
    // Compares the whole list, so it also waits until other popups have gone.
    WaitUntil([&] { return ObservePopups() == std::vector{name}; }, 10, name);
  }
};

TEST_F(EndingTest, CreditsWatchedToTheEndLeadToTheCoda) {
  PlayToTheCredits();
  Wait(2);
  Tap(640, 360);  // Too early to count.
  Wait(10);
  EXPECT_TRUE(Plays("EDThemeFull"));
  EXPECT_TRUE(Shows("The Hollowmere"));

  // The last words of the roll. The music must not have stopped before them.
  WaitUntil([&] { return Shows("Mind how you go."); }, 120);
  EXPECT_TRUE(Plays("EDThemeFull"));
  WaitForLine("A coda.");
  EXPECT_THAT(ObservePopups(), testing::IsEmpty());
}

TEST_F(EndingTest, CreditsCutShortLeadToTheNoteWhichIsKeptAndLeadsToTheTitle) {
  PlayToTheCredits();
  Wait(3.5);
  // Late enough to count, unlike the tap after 2 seconds in the test above.
  Tap(640, 360);
  WaitForPopup(kNote);
  Key("Escape");  // It is still fading in.
  Wait(2);
  EXPECT_TRUE(Plays("HollowmereMainTheme"));
  // The achievement is stored below, but nothing on the screen announces it.
  EXPECT_FALSE(Shows("Achievement"));
  // On disk already, should the game be killed while the note is read.
  GameData stored;
  // Read into a fresh object, since the data in memory would not show whether anything was
  // written.
  stored.ReadGameData(GameDataV2Handler::GetDataGame(false));
  EXPECT_TRUE(stored.isAchivementUnlocked("170"));
  EXPECT_EQ(stored.getGameVNVariable("GameHollowmere"), 1);

  Click("SupportButton");
  EXPECT_THAT(driver().platform().record.openedAddresses, ElementsAre(Runtime::GetSettings().supportUrl));
  Click("CloseButton");
  WaitUntil([&] { return scene().Name() == "MobileStartScene"; });

  OpenFromTitle("ExtrasButton");
  // After the return to the title, the game's own data must hold the achievement too, and the
  // extras offer the note again.
  EXPECT_TRUE(GameUtility::GetGameData().isAchivementUnlocked("170"));
  Click("ClosingNoteButton");
  Wait(1);
  Key("Escape");
  WaitForNoPopup();
  // Closing the note returns to the extras screen it was opened from, not to the title.
  EXPECT_TRUE(HasControl("CreditsButton"));
}

TEST_F(EndingTest, TheCloseControlCallsBackOnceAndLeavesWhatTheCallbackOpened) {
  Boot();
  PopupService& popups = Service::Get<PopupService>();
  std::vector<bool> results;
  popups.ShowCreditsCanvas({&popups,
                            [&](const KorvArgs& param) {
                              results.push_back(param.Get<bool>(0));
                              // Opened from within the callback, while the credits are still
                              // closing. That closing must not take the new popup with it.
                              popups.ShowNotificationCanvas("After", "OK");
                            }},
                           false);
  Wait(4);
  Click("CloseButton");
  Wait(0.5);
  // A tap during the closing must not call back a second time, and the wait after it lets a late
  // call show itself.
  Tap(10, 10);
  Wait(5);
  EXPECT_THAT(results, ElementsAre(false));
  EXPECT_THAT(ObservePopups(), ElementsAre("MobileNotificationCanvas"));
}

TEST_F(EndingTest, EachFormatOfTheCreditsHasItsBlocksAndBlanks) {
  // Wraps each word in an element of its own.
  const auto texts = [](std::string_view words) {
    std::string xml;
    for (const auto word : Words(words)) xml += fmt::format("<VNCreditsText>{}</VNCreditsText>", word);
    return xml;
  };
  BootWith("CreditsData", fmt::format(R"(<VNCreditsData>
    <VNCreditsMainHeader name="A">
      <VNCreditsSubHeader name="B" format="2">
        <VNCreditsRole name="x" alignment="right"/><VNCreditsRole name="y"/><VNCreditsRole name="z"/>
      </VNCreditsSubHeader>
      <VNCreditsSubHeader format="2"><VNCreditsRole name="x"/><VNCreditsRole name="y"/></VNCreditsSubHeader>
      <VNCreditsSubHeader format="3">{}</VNCreditsSubHeader>
    </VNCreditsMainHeader>
    <VNCreditsMainHeader>
      <VNCreditsSubHeader format="9">{}</VNCreditsSubHeader>
      <VNCreditsSubHeader format="4"><VNCreditsRow>{}</VNCreditsRow></VNCreditsSubHeader>
    </VNCreditsMainHeader>
    <VNCreditsMainHeader><VNCreditsSubHeader format="1">{}</VNCreditsSubHeader></VNCreditsMainHeader>
  </VNCreditsData>)",
                                      texts("1 2 3 4 5 6 7"), texts("unseen"),
                                      texts("Circle_Novel Circle_Auto"), texts("last")));
  const Object& credits = *Service::Get<PopupService>().ShowCreditsCanvas({}, false);

  std::string blocks, firstColumn;
  for (const auto& block : credits.Find("Roll")->Children()) blocks += block->Name() + ' ';
  for (const Text* name : credits.Find("Column1")->GetComponentsInChildren<Text>())
    firstColumn += name->GetText();
  // Headers without a name make no block, so there is one of each kind. The role aligned right is
  // followed by its neighbour without a Blank, while y and z have one between them. The unknown
  // format 9 adds no text.
  EXPECT_EQ(
      blocks,
      "Blank MainHeader SubHeader Role Role Blank Role Blank Role Blank Role Columns Blank Logos Line Blank "
      "Blank ");
  // Seven texts are dealt out in turn over three columns: 1, 4, 7, then 2, 5, then 3, 6.
  EXPECT_EQ(firstColumn, "147");
  EXPECT_EQ(credits.Find("LogoRow")->Children().size(), 2u);
}

// Reaches the notes in three ways: by ending the game, by opening the demo's popup directly and by
// ending the demo. Only the last is followed to the title.
TEST_F(EndingTest, TheDemosNoteLeadsToTheTitle) {
  Boot();
  Service::Get<SceneService>().EndGameSceneScreen(false);
  WaitForPopup(kNote);
  Service::Get<PopupService>().CloseAllPopups();
  Service::Get<PopupService>().ShowEndOfDemoCanvas();
  Wait(1);
  EXPECT_TRUE(HasControl("CloseButton"));
  Service::Get<PopupService>().CloseAllPopups();
  Service::Get<PopupService>().EndDemo();
  Wait(1);
  Click("SurveyLink");
  EXPECT_EQ(driver().platform().record.openedAddresses.size(), 1u);
  Click("CloseButton");
  WaitUntil([&] { return scene().Name() == "MobileStartScene"; });
}

}  // namespace
}  // namespace hm
