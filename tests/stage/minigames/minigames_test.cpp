/*
 * Plays the eight quicktime minigames inside a short story and checks the verdict, the records and
 * what is left on screen and in the mixer afterwards. Open stages the story, starts a new game and
 * returns once the wanted minigame is up; from there a test sends keys itself or lets PlayMinigame
 * play to a chosen outcome. The parameterised suite puts all the minigames through a win, a loss
 * and a skip on both difficulties. The single tests then pin down rules of particular minigames,
 * often with a MinigameBot that reads the screen or listens.
 */
#include <set>

#include "engine/audio/mixer.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "stage/minigames/quicktime_event_three.h"
#include "support/minigame_bots.h"
#include "support/story_test.h"

namespace hm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr int kEasy = 0, kNormal = 1;

class MinigameTest : public StoryTest {
 protected:
  // The story starts a loop of its own as soon as it has the result.
  void Open(int number, int difficulty = kNormal) {
    // The line after "After" is there to catch a stray tap: if input meant for the minigame
    // reached the story, it would move on to "Too far" and the check on the current line would
    // fail.
    Stage(1, fmt::format(R"(say vntext='Before' name='None'
                            quicktime variable1='result' : QuickTimeEvent{}
                            playsoundloop : RainLoopSFX
                            say vntext='After' name='None'
                            say vntext='Too far' name='None')",
                         number));
    Boot();
    // The difficulty is set after booting and before the new game, so it is in place when the
    // minigame opens.
    SetPref("QuickTimeDifficulty", difficulty);
    NewGame();
    Next();
    WaitUntil([&] { return OpenMinigame() == number; });
  }

  void WaitForEnd() {
    WaitUntil([] { return OpenMinigame() == 0; }, 120);
  }
  Object& Part(std::string_view path) { return *Ref(scene().Find(path)); }
  float Progress() { return Part("Progress/Fill").GetComponent<Image>()->FillAmount(); }
};

class EveryMinigame : public MinigameTest, public testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  // The two members below have initialisers, which run before this body, so Open already gets the
  // test's parameters.
  EveryMinigame() { Open(m_number, m_difficulty); }

  void ExpectCleanEnd(QuicktimeStatus status) {
    WaitForLine("After");
    // The long wait gives late taps, leftover labels and sounds time to show themselves before the
    // checks.
    Wait(6);
    EXPECT_EQ(Line(), "After");
    EXPECT_EQ(Variable("result"), static_cast<int>(status));
    for (const int difficulty : {kEasy, kNormal}) {
      // A win is recorded for the difficulty played and not for the other one; Two leaves no such
      // record at all. The variable checked after the loop needs a win on normal.
      EXPECT_EQ(GameUtility::GetGameData().isQTECompleted(fmt::format("{}QTE-{}", m_number, difficulty)),
                status == QuicktimeStatus::Completed && difficulty == m_difficulty && m_number != 2);
    }
    EXPECT_EQ(Variable(fmt::format("gameDataQuickTimeEvent{}", m_number)),
              status == QuicktimeStatus::Completed && m_difficulty == kNormal);
    EXPECT_THAT(ObservePopups(), IsEmpty());
    EXPECT_FALSE(Shows("Objective") || Shows("Success") || Shows("Failed") || Shows("skipped"));
    // The loop the story started must be the sole sound left, so a loop that the minigame forgot
    // to stop fails here.
    EXPECT_THAT(Sounds(), ElementsAre("RainLoopSFX"));
    EXPECT_EQ(engine().mixer().Listeners().size(), 1);
  }

  const int m_number = std::get<0>(GetParam());
  const int m_difficulty = std::get<1>(GetParam());
};

TEST_P(EveryMinigame, IsWonAtHumanSpeed) {
  PlayMinigame(driver(), Outcome::Win);
  EXPECT_TRUE(Shows("Success"));
  EXPECT_FALSE(HasControl("DialogueBox")) << "a late tap must not reach the story";
  ExpectCleanEnd(QuicktimeStatus::Completed);
}

TEST_P(EveryMinigame, IsLostByDoingNothing) {
  Wait(0.5);
  EXPECT_EQ(Shows("Objective"), m_number != 2);
  // Escape must not close the minigame or get the player out of losing it.
  Key("Escape");
  EXPECT_EQ(OpenMinigame(), m_number);
  WaitForEnd();
  EXPECT_TRUE(Shows("Failed"));
  ExpectCleanEnd(QuicktimeStatus::Failed);
}

TEST_P(EveryMinigame, CanBeSkipped) {
  // By then Four's ghost and her loop have come.
  if (m_number == 4) Wait(2);
  PlayMinigame(driver(), Outcome::Skip);
  EXPECT_TRUE(Shows("Minigame skipped"));
  ExpectCleanEnd(QuicktimeStatus::Skipped);
}

// Range leaves out its upper end, so this gives minigames 1 to 8 on two difficulties, 16 runs of
// each test. Four on easy is named "4Easy".
INSTANTIATE_TEST_SUITE_P(, EveryMinigame,
                         testing::Combine(testing::Range(1, 9), testing::Values(kEasy, kNormal)),
                         [](const auto& run) {
                           return fmt::format("{}{}", std::get<0>(run.param),
                                              std::get<1>(run.param) == kEasy ? "Easy" : "Normal");
                         });

TEST_F(MinigameTest, StopsItsOwnLoopButNotTheStorys) {
  Stage(1, R"(playsoundloop : RainLoopSFX
              quicktime variable1='first' : QuickTimeEvent1
              say vntext='Between' name='None'
              quicktime variable1='second' : QuickTimeEvent3
              say vntext='After' name='None')");
  NewGame();
  PlayMinigame(driver(), Outcome::Skip);
  WaitForLine("Between");
  EXPECT_THAT(Sounds(), Contains("RainLoopSFX"));
  Next();
  // The minigame's own loop has to be heard before the skip; otherwise its absence afterwards
  // would prove nothing.
  WaitUntil([&] { return std::ranges::count(Sounds(), "BreathNormalSFX"); });
  PlayMinigame(driver(), Outcome::Skip);
  EXPECT_THAT(Sounds(), Not(Contains("BreathNormalSFX")));
}

TEST_F(MinigameTest, OnlyTheFirstResultCounts) {
  Open(3);
  auto& minigame = *scene().FindComponent<VNQuicktimeEventControl>();
  minigame.OnQuickTimeEnd(QuicktimeStatus::Completed);
  minigame.OnQuickTimeEnd(QuicktimeStatus::Failed);
  WaitForLine("After");
  EXPECT_EQ(Variable("result"), 1);
}

TEST_F(MinigameTest, OneOnEasyGivesMoreAndDrainsNothing) {
  Open(1, kEasy);
  Key("Z");
  Wait(0.3);
  EXPECT_EQ(Progress(), 0) << "the key is dead during the start delay";
  Key("Z");
  Wait(3);
  // One counted tap gives 2.4 * 0.02 * 1.5 = 0.072. The bar still stands there three seconds
  // later, so nothing has drained, and the tap made too early has added nothing.
  EXPECT_NEAR(Progress(), 2.4 * 0.02 * 1.5, 1e-5);
  EXPECT_EQ(std::ranges::count(Texts(), "Tap!"), 1) << "the copy has gone and the pattern is back";
}

TEST_F(MinigameTest, ThreeCountsTheBandsEdgesButNeverATimeOut) {
  // The band takes in both its ends: 0.4 and 0.6 hit, 0.39 and 0.61 miss. A value of 0.5 lies well
  // inside but does not count when time has run out. Two hits in five stops are not enough, so the
  // minigame ends lost.
  const struct {
    float value;
    bool timedOut, hit;
  } stops[] = {{0.4f, false, true},
               {0.39f, false, false},
               {0.6f, false, true},
               {0.61f, false, false},
               {0.5f, true, false}};
  Open(3);
  for (const auto& [value, timedOut, hit] : stops) {
    Wait(2.2);
    const float before = Progress();
    Part("Track").GetComponent<Slider>()->SetValue(value);
    scene().FindComponent<QuicktimeEventThree>()->CheckCurrentValue(timedOut);
    EXPECT_EQ(Progress() > before, hit) << value;
  }
  Wait(1.1);
  EXPECT_EQ(OpenMinigame(), 0);
  EXPECT_EQ(Variable("result"), 0);
}

TEST_F(MinigameTest, FourForgetsAPressFromBeforeItsWindow) {
  Open(4);
  Wait(0.5);
  // The press comes before the window opens and the test does not release it, so a press still
  // held must not count as a hit later.
  driver().Down({640, 360});
  WaitForEnd();
  EXPECT_EQ(Variable("result"), 0);
}

TEST_F(MinigameTest, FivesCryComesFromTheGhostsSide) {
  Open(5);
  const MinigameBot ear(driver());
  WaitUntil([&] { return ear.CryBearing().has_value(); });
  EXPECT_GE(std::abs(*ear.CryBearing()), 49.9);
  engine().mixer().StartRecording();
  for (const float side : {90, -90}) {
    // Turning by the bearing less the side leaves the cry at that side. With the cry at 60 and a
    // side of 90 the lens turns by -30, and the cry then bears 90.
    Part("Lens").transform().Rotate({0, *ear.CryBearing() - side, 0});
    Wait(0.2);
    // Drops what was recorded during the turn, so that the comparison hears the cry from its new
    // side alone.
    engine().mixer().TakeRecording();
    Wait(1.8);
    const std::vector<float> heard = engine().mixer().TakeRecording();
    double energy[2] = {};
    // The samples of the two channels alternate, even ones going to energy[0] and odd ones to
    // energy[1]. A cry at 90 must be louder in the second, one at -90 in the first.
    for (size_t i = 0; i < heard.size(); ++i) energy[i % 2] += heard[i] * heard[i];
    EXPECT_GT(energy[side > 0], 1.5 * energy[side < 0]) << side;
  }
}

TEST_F(MinigameTest, FivesMissCostsBatteryOnceAndLeavesTheCry) {
  Open(5);
  const MinigameBot eye(driver());
  Key("Space");
  WaitUntil([&] { return eye.CryBearing().has_value(); });
  EXPECT_EQ(eye.Read("Percentage"), "100%");
  for (int shot = 0; shot < 2; ++shot) {
    Key("Space");
    Wait(0.7);
  }
  EXPECT_TRUE(Shows("-20%"));
  // Two charged misses would leave 60% at most, so 72% shows that the second shot cost nothing.
  // The press before the cry had cost nothing either, as the reading of 100% shows.
  EXPECT_EQ(eye.Read("Percentage"), "72%");
  EXPECT_THAT(Sounds(), Contains("GhostCryNormalSFX"));
}

TEST_F(MinigameTest, SixCountsOnlyAlternateTapsBeginningOnTheRight) {
  Open(6);
  for (int tap = 0; tap < 5; ++tap) Key("A");
  EXPECT_EQ(Progress(), 0);
  for (int tap = 0; tap < 3; ++tap) Key("D");
  // Only the first of the three taps on D counts, for 0.048. The drain of 0.15 a second over 5/30
  // s takes 0.025 of it, which leaves 0.023.
  EXPECT_NEAR(Progress(), 0.048 - 0.15 * 5 / 30, 1e-4);
  PlayMinigame(driver(), Outcome::Win);
  EXPECT_EQ(Variable("result"), 1);
}

// Over a few draws of the push, a player on the arrow keys who looks at the screen ten times a second and
// acts a quarter of a second late wins Seven, and on the same pushes one who does nothing loses. The first
// look may fall on any frame of the three between looks, and at any moment of the track's fade-in, when it
// does not yet stand out from the scene behind.
class SevenOnTheKeys : public MinigameTest, public testing::WithParamInterface<std::tuple<int, int, int>> {};

TEST_P(SevenOnTheKeys, IsWonByLookingAndLostByDoingNothing) {
  const auto [seed, difficulty, framesLate] = GetParam();
  // The seed must be set before Open, which boots the game. The second Open below boots with the
  // same options, so the idle player gets the same seed.
  m_options.seed = seed;
  Open(7, difficulty);
  for (int frame = 0; frame < framesLate; ++frame) driver().Frame();
  PlayMinigame(driver(), Outcome::Win);
  WaitForLine("After");
  EXPECT_EQ(Variable("result"), 1);

  Open(7, difficulty);
  WaitForEnd();
  WaitForLine("After");
  EXPECT_EQ(Variable("result"), 0);
}

// Three seeds, two difficulties and three delays make 18 runs; seed 3 on normal, one frame late,
// is named "Seed3Normal1Late".
INSTANTIATE_TEST_SUITE_P(, SevenOnTheKeys,
                         testing::Combine(testing::Values(2, 3, 4), testing::Values(kEasy, kNormal),
                                          testing::Values(0, 1, 2)),
                         [](const auto& run) {
                           return fmt::format("Seed{}{}{}Late", std::get<0>(run.param),
                                              std::get<1>(run.param) == kEasy ? "Easy" : "Normal",
                                              std::get<2>(run.param));
                         });

TEST_F(MinigameTest, PlayingFailsWhenTheMinigameDoesNotEndAsAsked) {
  Open(7);
  driver().Tilt(1);  // a device that hangs over, which the arrow keys only level
  // PlayMinigame checks the verdict itself and throws when it is not the one asked for, so the
  // other tests cannot take a lost game for a won one.
  EXPECT_THAT([&] { PlayMinigame(driver(), Outcome::Win); },
              testing::ThrowsMessage<DriverError>(
                  testing::HasSubstr("minigame 7 was to be won, but the verdict is lost")));
}

TEST_F(MinigameTest, EightDrawsANewCodeAfterAWrongDigit) {
  Open(8);
  const MinigameBot eye(driver());
  Wait(1);
  std::set<std::string> digits;
  for (int cue = 0; cue < 5; ++cue) digits.insert(eye.Read(fmt::format("Cue{}/Sign", cue)));
  EXPECT_EQ(digits.size(), 5);
  // The five digits differ, so the second one is sure to be wrong as the first entry. The signs go
  // blank, then show digits again, and the door has not moved from 1.8.
  Key(eye.Read("Cue1/Sign"));
  EXPECT_EQ(eye.Read("Cue0/Sign"), "");
  Wait(0.8);
  EXPECT_NE(eye.Read("Cue0/Sign"), "");
  EXPECT_EQ(Part("RightDoor").transform().LocalPosition().x, 1.8f);
}

TEST_F(MinigameTest, EightsDoorsDoNotOvershootOnLongFrames) {
  Open(8);
  MinigameBot bot(driver());
  // The skip button is also looked for before the objective shows, so the second condition keeps
  // the loop from ending during the opening. It ends once the button has gone with the objective
  // up, before the doors have finished moving.
  while (HasControl("SkipMinigameButton") || !Shows("Objective")) {
    bot.Act();
    Wait();
  }
  for (int frame = 0; frame < 10 && OpenMinigame(); ++frame) {
    // The door stops at 0.62; the small allowance is for rounding. The longest frames the clock
    // allows make the biggest steps, where an unclamped move would go past it.
    EXPECT_GE(Part("RightDoor").transform().LocalPosition().x, 0.62f - 1e-5f);
    engine().RunFrame(Clock::kLongestFrame);
  }
  EXPECT_EQ(Variable("result"), 1);
}

}  // namespace
}  // namespace hm
