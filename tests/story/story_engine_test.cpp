// How the story advances, and what may and may not release it.

#include "media/popups/popup_service.h"
#include "media/tweens/tween_fade.h"
#include "story/engine/marked_line.h"
#include "support/story_test.h"

namespace hm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

using StoryEngineTest = StoryTest;

// The opacity of the cover that fades the scene to black. Zero means that nothing is left over the
// picture.
float CoverAlpha() { return Service::Get<PopupService>().FadeComponent().alpha(); }

TEST(MarkedLine, MarkersBecomeBalancedTags) {
  // Each word is followed by a space, which is why a closing tag comes after the space. A closing
  // marker without an opening one is dropped, and one left open is closed at the end of the line.
  // An unknown marker, or one joined to a word as in "a[b]", stays as text.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"A [b] big [/b] deal", "A <b>big </b>deal "},
      {"[b] one [i] two [/i] [/b]", "<b>one <i>two </i></b>"},
      {"stray [/b] end", "stray end "},
      {"[i] unclosed", "<i>unclosed </i>"},
      {"[x] a[b]", "[x] a[b] "},
  };
  for (const auto& [line, tagged] : cases) EXPECT_EQ(MarkedLine(line).tagged, tagged);
}

TEST_F(StoryEngineTest, ALineIsTypedByCharactersAndATapCompletesItBeforeItAdvances) {
  Stage(1, R"(say vntext='first' name='None'
              say vntext='雨 [b] шёл [/b] and the water kept on rising' name='Luke'
              say vntext='' name='None'
              say vntext='stray [/b] marker' name='None')");
  NewGame();
  // A slow speed leaves the line half typed at the check below. Its first letters take three and
  // two bytes in UTF-8, so typing by bytes could cut one apart.
  engine().prefs().SetFloat(PrefKey("TextSpeedValue"), 0.02f);
  Next();
  Wait(0.17);
  EXPECT_EQ(Line(), "雨 ш");
  EXPECT_TRUE(Shows("LUKE"));

  // The first tap only completes the text. The position stays at stage 1, command 2, and commands
  // are counted from one.
  Click("DialogueBox");
  EXPECT_EQ(Line(), "雨 шёл and the water kept on rising");
  EXPECT_THAT(Position(), Pair(1, 2));

  // The first step reaches the empty line and the second leaves it, so an empty line still stops
  // the story.
  Next();
  Next();
  WaitForLine("stray marker");
  // ElementsAre allows exactly one error, so the other lines must not log any.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("CLOSE AN BOLD LINE")));
}

TEST_F(StoryEngineTest, ConditionsNestAndAnAnswerSteersThem) {
  // Left sets a to 1 and raises b from 0 to 2. The outer condition a=2|b=0 is then false, and its
  // branch is passed over together with the inner else and conditionend, which must not be taken
  // for the outer ones. In the outer else, a=1&b>1 holds and "right" is shown.
  Stage(1, R"(question vntext='Which?'
              choice vntext='Left' variable1='a=1_b+2'
              choice vntext='Right' variable1='a=2'
              condition : a=2|b=0
                condition : a=1
                else
                conditionend
                say vntext='wrong' name='None'
              else
                condition : a=1&b>1
                  say vntext='right' name='None'
                conditionend
              conditionend
              say vntext='after' name='None')");
  NewGame();
  // A tap beside the choices must not carry the story past a question.
  Tap(100, 100);
  EXPECT_EQ(Line(), "Which?");
  Click("Left");
  WaitForLine("right");
  Next();
  WaitForLine("after");
}

TEST_F(StoryEngineTest, FiftyThousandCommandsInARowDoNotGrowTheStack) {
  std::string script;
  // None of these commands waits, so they all run in one go. If each one called the next, the
  // stack would grow with every command; the final count shows that none was lost.
  for (int i = 0; i < 50'000; ++i) script += "setvariable : n+1\n";
  Stage(1, script + "gotochapter : 3");
  Stage(3, "say vntext='arrived' name='None'");
  NewGame();
  WaitForLine("arrived");
  EXPECT_EQ(Variable("n"), 50'000);
  EXPECT_EQ(CoverAlpha(), 0);
}

TEST_F(StoryEngineTest, ATimedAdvanceStartsAfterTheCommandsThatFollowedIt) {
  Stage(1, R"(say vntext='one' name='None'
              none autonext='2'
              say vntext='two' name='None'
              say vntext='three' name='None')");
  NewGame();
  // `none` does not hold the story, so "two" appears at once and the two seconds run beneath it.
  // After 1.8 seconds it is still there, and after 2.2 the story stands at command 4.
  Next();
  Wait(1.8);
  EXPECT_EQ(Line(), "two");
  Wait(0.4);
  EXPECT_THAT(Position(), Pair(1, 4));
}

TEST_F(StoryEngineTest, AdvancingAfterATransitionDoesNotSkipTheNextLine) {
  Stage(1, R"(say vntext='one' name='None'
              wait transition='TRANSITION' autonext='10000' : 0.2
              say vntext='two' name='None'
              say vntext='three' name='None')");
  NewGame();
  Next();
  // Long enough for the transition of 0.2 seconds to end. If its end released the story twice,
  // "three" would be on show.
  Wait(2);
  EXPECT_EQ(Line(), "two");
}

TEST_F(StoryEngineTest, OnlyItsOwnEndReleasesAStageChange) {
  Stage(1, R"(say vntext='one' name='None'
              camerashake speed='0.4' size='0.01'
              wait : 0.5)");
  Stage(2, "say vntext='two' name='None'", 3, "<Title>ChapterIsabella</Title>");
  Stage(3, "say vntext='three' name='None'");
  NewGame();
  // Lets skip mode run through the unread lines, so that the stage changes while effects of stage
  // 1 may still be under way.
  SetPref("SkipText", 1);
  Next();
  Click("SkipButton");
  WaitUntil([] { return !ObservePopups().empty(); });
  // Outlasts the half-second wait of stage 1. Its end must not release the title card, which waits
  // for the key below.
  Wait(2);
  EXPECT_THAT(ObservePopups(), ElementsAre("MobileTitleTransitionPopup"));
  EXPECT_EQ(story().CurrentState(), FORCE_TRANSITION);
  Key("Space");
  WaitForLine("two");
}

TEST_F(StoryEngineTest, AStageStaysForcedWhileItsFirstCommandIs) {
  Stage(1, R"(wait transition='FORCE_TRANSITION' : 3
              say vntext='one' name='None')");
  Stage(2, R"(wait transition='TRANSITION' : 0.2
              say vntext='two' name='None')");
  // The game has opened by now, but the first command still has most of its three seconds to run.
  // The end of the opening must not set the state free.
  NewGame();
  EXPECT_EQ(story().CurrentState(), FORCE_TRANSITION);
  WaitForLine("one");
  Next();
  // This wait ends behind the opening fade, and must still advance.
  WaitForLine("two");
}

TEST_F(StoryEngineTest, WhatEndedUnderTheOpeningFadeDoesNotEndTheNextCommandToo) {
  Stage(1, R"(say vntext='This line is still being typed when its timer ends.' name='None' autonext='0.1'
              wait transition='TRANSITION' autonext='10000' : 5
              say vntext='after' name='None')");
  // Booting separately makes the preferences available, so the typing speed is set before the
  // first line begins.
  Boot();
  engine().prefs().SetFloat(PrefKey("TextSpeedValue"), 0.01f);
  NewGame();
  EXPECT_EQ(Position(), std::pair(1, 2));
  EXPECT_EQ(story().CurrentState(), TRANSITION);
}

TEST_F(StoryEngineTest, AStepWithoutItsWorkerIsLoggedAndPassed) {
  Stage(1, R"(question vntext='Nothing to choose?'
              playsound transition='FORCE_TRANSITION' : NoSuchSound
              quicktime variable1='result' : NoSuchGame
              bgchange variable1='0' : Nowhere/NoSuchScene
              bgmove transition='FORCE_TRANSITION' speed='1'
              bgscale transition='TRANSITION' speed='1' size='2'
              say vntext='through' name='None')");
  // Each command before the line asks for something that does not exist, and some are in a state
  // that holds the story until their work is done. As no work begins, each has to log its error
  // and let go by itself.
  NewGame();
  WaitForLine("through");
  // A minigame that cannot be found stores 2, the same result as one that is skipped.
  EXPECT_EQ(Variable("result"), 2);
  const auto errors = TakeErrors();
  for (const char* part :
       {"has no choices", "NoSuchSound", "NoSuchGame", "NoSuchScene", "move bg", "scale bg"}) {
    EXPECT_THAT(errors, Contains(HasSubstr(part)));
  }
}

TEST_F(StoryEngineTest, SkippingStopsAtAnUnreadLineAndLeavesNoBlackScreen) {
  Stage(1, R"(say vntext='one' name='None'
              fadein speed='2'
              fadeout speed='0.3'
              playsoundloop : WindLoopSFX
              say vntext='unread' name='None'
              say vntext='beyond' name='None')");
  NewGame();
  // SkipText is not set here, so skipping must stop at the first line that was not read before and
  // return to normal mode.
  Click("SkipButton");
  WaitForLine("unread");
  EXPECT_EQ(story().GetInputMode(), NORMAL_MODE);
  // A loop passed over by skipping must still be playing at the line where it stops.
  EXPECT_THAT(Sounds(), Contains("WindLoopSFX"));
  // Gives a fade that was skipped over time to show itself. The cover must stay clear and the
  // story must not move.
  Wait(3);
  EXPECT_EQ(CoverAlpha(), 0);
  EXPECT_EQ(Line(), "unread");
}

TEST_F(StoryEngineTest, AStageChangeForgetsTheLoopThatItStopped) {
  Stage(1, R"(playsoundloop : WindLoopSFX
              say vntext='one' name='None')");
  Stage(2, "say vntext='two' name='None'");
  NewGame();
  Next();
  WaitForLine("two");
  // Changing the mode must not start the stopped loop again.
  Click("AutoButton");
  EXPECT_THAT(Sounds(), Not(Contains("WindLoopSFX")));
}

TEST_F(StoryEngineTest, AutoModeWaitsByTheLengthOfANarration) {
  // Sixty letters make the reading time measurable: the line must still be there after 6.8 seconds
  // and be gone after 7.2.
  Stage(1, "say name='None' vntext='" + std::string(60, 'm') + "'\nsay name='None' vntext='next'");
  NewGame();
  Click("AutoButton");
  Wait(6.8);
  EXPECT_THAT(Position(), Pair(1, 1));
  Wait(0.4);
  EXPECT_THAT(Position(), Pair(1, 2));
}

TEST_F(StoryEngineTest, AnInstantSkipEndsAtGameOverAndContinueReturnsToTheCheckpoint) {
  Stage(1, R"(say vntext='one' name='None'
              checkpoint
              say vntext='safe' name='None'
              setvariable : lost=1
              gameover
              say vntext='never' name='None')");
  NewGame();
  SetPref("SkipText", 1);
  // SkipMode 1 makes the skip instant, where 0 runs through the lines one after another.
  SetPref("SkipMode", 1);
  Click("SkipButton");
  Wait(3);
  // Command 5 is the gameover itself, so the skip ended there and did not run on to the line
  // behind it.
  EXPECT_THAT(Position(), Pair(1, 5));
  EXPECT_THAT(ObservePopups(), ElementsAre("GameOverCanvas"));
  EXPECT_EQ(CoverAlpha(), 0);

  Click("ContinueButton");
  WaitForStory();
  WaitForLine("safe");
  // The variable was set after the checkpoint, so continuing must take it back to 0.
  EXPECT_EQ(Variable("lost"), 0);
}

TEST_F(StoryEngineTest, AnInstantSkipEndsAfterElevenStagesAndAtTheCredits) {
  Stage(1, "say vntext='start' name='None'", 6);
  // Stage 1 leads to 6, and from there each stage leads to the next one up to 20.
  for (int stage = 6; stage < 20; ++stage) Stage(stage, "say vntext='on' name='None'", stage + 1);
  Stage(20, "say vntext='last' name='None'", VNManager::kCredits);
  NewGame();
  SetPref("SkipText", 1);
  SetPref("SkipMode", 1);
  Click("SkipButton");
  WaitForLine("on");
  // The move from 1 to 6 and the ten from 6 to 16 make eleven, after which the skip stops by
  // itself. The second skip has just four moves to stage 20, and so reaches the credits.
  EXPECT_THAT(Position(), Pair(16, 1));

  Wait(1);
  Click("SkipButton");
  Wait(3);
  EXPECT_EQ(story().CurrentState(), FORCE_TRANSITION);
  EXPECT_THAT(ObservePopups(), ElementsAre("CreditsCanvas"));
  EXPECT_EQ(CoverAlpha(), 0);
}

TEST_F(StoryEngineTest, ClosingAScreenSparesATitleCardAndAStageChangeClosesTheScreen) {
  Stage(1, R"(say vntext='one' name='None' autonext='3'
              showingametitle variable1='Dusk' : Later
              say vntext='two' name='None' autonext='3')");
  Stage(2, "say vntext='three' name='None'");
  NewGame();
  // The save screen is open when the timer of the first line brings up the title card. Escape must
  // close the screen and leave the card.
  Click("SaveButton");
  WaitUntil([&] { return Shows("Later"); });
  Key("Escape");
  EXPECT_THAT(ObservePopups(), ElementsAre("InGameTitleCanvas"));

  WaitForLine("two");
  // Here nobody closes the screen; the move to stage 2 has to do it.
  Click("OptionsButton");
  WaitForLine("three");
  EXPECT_THAT(ObservePopups(), IsEmpty());
  EXPECT_TRUE(HasControl("SaveButton"));
}

TEST_F(StoryEngineTest, TheTrailerComesOnceBeforeStageFive) {
  Stage(1, "say vntext='one' name='None'", 5);
  Stage(5, "say vntext='five' name='None'");
  NewGame();
  Next();
  Wait(1);
  EXPECT_THAT(ObservePopups(), ElementsAre("VideoCanvas"));
  // Escape leaves the trailer and brings up a question. Agreeing to it opens the review page once,
  // before stage 5 goes on.
  Key("Escape");
  Click("YesButton");
  WaitForLine("five");
  EXPECT_EQ(driver().platform().record.reviewsLaunched, 1);
  EXPECT_EQ(GameUtility::GetGameData().getGameVNVariable("GameTrailer"), 1);
}

TEST_F(StoryEngineTest, ASaveThatNeedsADownloadKeepsItsPlaceAndNameAndShowsNoTrailer) {
  Stage(1, "say vntext='one' name='None'", 5);
  // Stage 5 leads back to itself, so that the end of the test can move to it once more.
  Stage(5, "say vntext='five' name='None'", 5);
  NewGame();
  Next();
  Key("Escape");
  Click("NoButton");  // In the very frame that the question appears.
  WaitForLine("five");
  Save(0);

  // With the package gone, slot 0 cannot be resumed until it has been downloaded again.
  std::filesystem::remove(m_data / "GameDLC/chapterisabellavf");
  Start();
  WaitUntil([&] { return HasControl("LoadButton"); });
  Load(0);
  Click("YesButton");
  // Saved before line "five" is back. Slot 1 must still remember that place, as loading it below
  // shows.
  Click("SaveButton");
  Click("Slot1");
  EXPECT_THAT(GameUtility::GetGameData().getSaveData(1), testing::StartsWith("Isabella_"));
  Next();
  WaitForLine("five");
  Load(1);
  WaitForLine("five");

  Next();
  Wait(1);
  EXPECT_THAT(ObservePopups(), ElementsAre("VideoCanvas")) << "another move to that stage shows it again";
}

TEST_F(StoryEngineTest, AMissingScriptShowsANoticeAndLeadsToTheTitle) {
  Stage(1, "say vntext='one' name='None'", 9);
  NewGame();
  Next();
  // By now the cover must have cleared, or the notice about the missing stage would be hidden
  // behind black.
  Wait(2.5);
  EXPECT_EQ(CoverAlpha(), 0);
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("stage 9")));
  Click("YesButton");
  WaitUntil([&] { return scene().Name() == SceneService::MobileStartScene; });
}

}  // namespace
}  // namespace hm
