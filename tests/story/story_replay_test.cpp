// However a stage is played, skipped or resumed, it must leave the same records behind.

#include <set>

#include <nlohmann/json.hpp>

#include "stage/minigames/vn_quicktime_event_control.h"
#include "support/story_test.h"

namespace hm {
namespace {

using testing::Pair;

// Every command but `gameover`.
constexpr std::string_view kFirstStage = R"(
  none
  changebgm : LowWaterBGM
  say vntext='start' name='None'
  charadd armpose='Pose01' animation='Side01' emotion='Emotion00Default' size='50' direction='1' : Isabella
  charmove speed='2' posX='100' : Isabella
  charscale size='60' speed='2' : Isabella
  charemote name='Isabella' : Emotion08Worried
  charanim name='Isabella' : Nod
  chardirection name='Isabella' : -1
  charchangearm name='Isabella' : Pose02
  charchangepose name='Isabella' : Side02
  eyeanim name='Isabella' : 2
  portraitchange name='Isabella' : Isabella_Emotion01Smile
  setvariable : steps+1_gameDataVisits+1
  say vntext='timed' name='None' autonext='5'
  unlockjournal variable1='1' : 1
  unlockbranchtreenode variable1='1' : 1
  question vntext='Go in?'
  choice vntext='No' variable1='brave=0'
  choice vntext='Yes' variable1='brave=1_gameDataDoors+2'
  condition : brave=1
  galleryunlock : Threshold
  else
  galleryunlock : Doorstep
  conditionend
  checkpoint
  playsoundloop : WindLoopSFX
  playsound transition='TRANSITION' autonext='10000' : KnockSFX
  bgchange size='1' : MansionHall
  say vntext='inside' name='None'
  changebgm variable1='1' : DryRoomsBGM
  bgchange variable1='0' size='1' : MansionExterior
  bgaction : 1
  bgmove posX='0.1' speed='4' transition='TRANSITION' autonext='10000'
  bgscale size='1.1' speed='4' transition='FORCE_TRANSITION' autonext='10000'
  fadein speed='0.2' transition='FORCE_TRANSITION'
  fadeout speed='0.2' transition='FORCE_TRANSITION'
  wait transition='TRANSITION' : 0.3
  stopsoundloop
  camerashake speed='0.1' size='0.01'
  addphonecall name='Grandad/CallerGrandad' variable1='0' : IsabellaPhone
  addfocusobject : RollBook
  say vntext='ringing' name='None'
  removefocusobject
  removephonecall
  quicktime variable1='escape' : QuickTimeEvent3
  achievement variable1='0' speed='1' : GameNotification/Circle_Achievement
  showgamenotification vntext='Noted' speed='1' : GameNotification/Circle_Novel
  showingametitle variable1='Dusk' : Later
  playeffects
  playvoice
  say vntext='leaving' name='None'
  unlockending : 1
  unlockrelationship : 2
  gotochapter : 3
)";

// The closing question stops the story in every way of playing, and PlayToTheEnd knows the end by
// its text. Its score is set to 1 and then raised in one command, so the parts must be applied in
// their order. `steps` arrives as 1 and becomes 11.
constexpr std::string_view kLastStage = R"(
  charadd armpose='Pose01' animation='Side01' emotion='Emotion00Default' size='50' direction='1' : Luke
  setvariable : steps+10_gameDataScore=1_gameDataScore+1
  say vntext='outside' name='None'
  chardel : Luke
  question vntext='The end'
  choice vntext='Yes'
  none
)";

class StoryReplayTest : public StoryTest {
 protected:
  // The values are indices into the list of buttons in PlayToTheEnd, so both must keep the same
  // order.
  enum class Way { Tapping, Auto, Skip, InstantSkip };

  // The engine quits before its State folder is removed, so that nothing it still holds is written
  // back afterwards. All lines are unread again after that, which is why SkipText has to be set
  // for the ways that skip.
  void FreshStart() {
    Quit();
    std::filesystem::remove_all(m_data / "State");
    Stage(1, kFirstStage);
    Stage(3, kLastStage);
    Boot();
    SetPref("SkipText", 1);
    NewGame();
  }

  // `atRest` is called whenever the story waits for the player.
  void PlayToTheEnd(Way way, const std::function<void()>& atRest = [] {}) {
    // Skip and InstantSkip press the same button; this preference is what makes them differ.
    SetPref("SkipMode", way == Way::InstantSkip);
    WaitUntil(
        [&] {
          // Looked for before the state is checked, because a minigame keeps the story from being
          // at rest.
          if (HasControl("SkipMinigameButton")) driver().Click("SkipMinigameButton");
          // In auto or skip mode the story moves by itself, and another tap on the button would
          // end the mode.
          if (story().CurrentState() != IDLE || story().GetInputMode() != NORMAL_MODE) return false;
          const bool asked = story().CurrentAction() == VNActions::question;
          // The question can be current before its choices are on the screen; then the next call
          // tries again.
          if (asked && !HasControl("Choice0")) return false;
          if (Line() == "The end") return true;
          // The callback may save and load, but it must leave the story at the same command, since
          // `asked` was worked out before it.
          atRest();
          const char* const button[] = {"DialogueBox", "AutoButton", "SkipButton", "SkipButton"};
          Click(asked ? "Yes" : button[static_cast<int>(way)]);
          // Most calls end here: the condition does the playing, one tap at a time, until the last
          // question appears.
          return false;
        },
        200, "the end");
  }

  // Without an order of keys, and without the cache that only says how the position was reached.
  nlohmann::json Records() {
    // The array's order counts: index 0 is the player's own record, which the resuming test edits
    // by that index.
    const GameData& game = GameUtility::GetGameData();
    return nlohmann::json::parse(
        Json{GameUtility::GetGamePlayer().ToDict(), game.ToDict(), game.ToDictRead()}.dump());
  }
};

TEST_F(StoryReplayTest, EveryWayOfPlayingLeavesTheSameRecords) {
  FreshStart();
  PlayToTheEnd(Way::Tapping);
  const nlohmann::json tapped = Records();
  // `steps` is 1 from the first stage and 10 from the last, `escape` is 2 because the minigame is
  // skipped, and `gameDataDoors` is 2 from the answer Yes.
  EXPECT_THAT(ObserveVariables(),
              testing::IsSupersetOf({Pair("steps", 11), Pair("escape", 2), Pair("gameDataDoors", 2)}));

  for (const Way way : {Way::Auto, Way::Skip, Way::InstantSkip}) {
    FreshStart();
    PlayToTheEnd(way);
    // Equal records give an empty patch, "[]"; otherwise the failure prints the paths that differ.
    EXPECT_EQ(nlohmann::json::diff(tapped, Records()).dump(), "[]") << static_cast<int>(way);
  }
}

TEST_F(StoryReplayTest, SavingAndResumingAtEveryLineLeavesTheSameRecords) {
  FreshStart();
  PlayToTheEnd(Way::Tapping);
  nlohmann::json unbroken = Records();

  FreshStart();
  std::set<std::pair<int, int>> resumedAt;
  // Each stop is saved and loaded at once, and play goes on from the loaded state. An error in any
  // replay is therefore carried along into the final records.
  PlayToTheEnd(Way::Tapping, [&] {
    const auto position = Position();
    const auto variables = ObserveVariables();
    const std::string line = Line();
    resumedAt.insert(position);
    Save(0);
    Load(0);
    // Gives anything the replay left running the time to move the story, which the checks below
    // would then notice.
    if (story().CurrentAction() != VNActions::playvoice) Wait(6);
    EXPECT_EQ(Position(), position);
    EXPECT_EQ(ObserveVariables(), variables);
    if (!line.empty()) EXPECT_EQ(Line(), line);
  });
  // Guards against a run that hardly ever came to rest and so tested next to nothing.
  EXPECT_GE(resumedAt.size(), 8u);

  // A slot's own copy of a game-wide variable is never read, and a replay does not renew it.
  nlohmann::json resumed = Records();
  for (nlohmann::json* records : {&unbroken, &resumed}) {
    for (const char* copy : {"player_vn_variables", "player_vn_variables_cached"}) {
      for (const char* name : {"gameDataVisits", "gameDataDoors"}) (*records)[0][copy].erase(name);
    }
  }
  EXPECT_EQ(nlohmann::json::diff(unbroken, resumed).dump(), "[]");
}

TEST_F(StoryReplayTest, ASaveWhoseLineIsGoneStartsItsStageAgain) {
  Stage(1, "setvariable : before=7");
  Stage(2, R"(say vntext='first' name='None'
              setvariable : before+1
              say vntext='second' name='None'
              say vntext='cut later' name='None')");
  NewGame();
  WaitForLine("first");
  Next();
  // The save is made at command 4, "cut later", when `before` has already become 8.
  Next();
  Save(0);

  // The stage now has two commands, so the saved place lies beyond its end.
  Stage(2, R"(say vntext='first' name='None'
              setvariable : before+1)",
        3);
  // Four commands, so that a replay which ran on into this stage would find a command 4 to stop
  // at.
  Stage(3, "say vntext='too far' name='None'\nnone\nnone\nnone");
  Boot();
  Load(0);
  WaitForLine("first");
  // Starting the stage again must also undo its change: 7 is the value with which the stage was
  // entered.
  EXPECT_EQ(Variable("before"), 7);
}

TEST_F(StoryReplayTest, AReplayClearsTheStageAtAFadedChangeAndIgnoresAnAnswerThatIsGone) {
  const std::string opening = R"(
      charadd armpose='Pose01' animation='Side01' emotion='Emotion00Default' size='50' direction='1' : Luke
      question vntext='Which?'
      choice vntext='Left' variable1='way=1')";
  const std::string ending = "bgchange size='1' : None\nsay vntext='alone' name='None'";
  Stage(1, opening + "\nchoice vntext='Right' variable1='way=2'\n" + ending);
  NewGame();
  Click("Right");
  WaitForLine("alone");
  Save(0);

  // `none` takes the place of the second choice, so the later commands keep their numbers and the
  // saved position still means "alone".
  Stage(1, opening + "\nnone\n" + ending);
  Boot();
  Load(0);
  WaitForLine("alone");
  // The recorded answer, Right, no longer exists, so the replay falls to the choice that is left,
  // which sets 1.
  EXPECT_EQ(Variable("way"), 1);
  // Luke entered before the background change, which clears the stage. The replay has to clear it
  // too, or he would stand beside the last line.
  EXPECT_EQ(story().UIManager().FindCharacter("Luke"), nullptr);
}

TEST_F(StoryReplayTest, TheOldSceneStopsAsSoonAsALoadBegins) {
  Stage(1, R"(say vntext='saved' name='None'
              say vntext='playing' name='None' autonext='0.5'
              setvariable : gameDataLeak=1
              say vntext='too late' name='None')");
  NewGame();
  Save(0);
  Next();
  // "playing" would move on after half a second and set the variable. That variable is game-wide,
  // so loading the slot would not take it back, and a late step of the old scene would show.
  Load(0);
  EXPECT_THAT(Position(), Pair(1, 1));
  EXPECT_EQ(Variable("gameDataLeak"), 0);
}

TEST_F(StoryReplayTest, AReplayedWinEarnsNoRecordOfTheDifficultySetSince) {
  Stage(1, R"(quicktime variable1='result' : QuickTimeEvent3
              say vntext='won' name='None')");
  NewGame();
  SetPref("QuickTimeDifficulty", 0);
  // Reports the win directly, without playing the minigame, at difficulty 0.
  scene().FindComponent<VNQuicktimeEventControl>()->OnQuickTimeEnd(QuicktimeStatus::Completed);
  WaitForLine("won");
  Save(0);
  // The replay runs at another difficulty than the win did. It must restore the result, but not
  // enter a record for a difficulty that was never played.
  SetPref("QuickTimeDifficulty", 1);
  Load(0);
  EXPECT_EQ(Variable("result"), 1);
  EXPECT_EQ(Variable("gameDataQuickTimeEvent3"), 0);
}

}  // namespace
}  // namespace hm
