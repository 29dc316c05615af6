// A monkey plays the real game. It must never crash it, make it log an error, or get where a player cannot
// get out.

#include <set>

#include <fmt/format.h>

#include "engine/io/package.h"
#include "shell/title/main_menu_controller.h"
#include "story/engine/vn_manager.h"
#include "support/game_test.h"
#include "support/minigame_bots.h"
#include "support/rounds.h"

namespace hm {
namespace {

constexpr int kStepsOfAMood = 150;

class MonkeyTest : public GameTest {
 protected:
  // The game and the monkey's own m_random take the same seed, so the seed in a failure's trace
  // sets both again.
  MonkeyTest() { m_options.seed = FaultSeed(); }

  // Left to chance alone it would never get past the first stage, so in most moods it mainly reads on.
  void PlayOneMood() { Play(Pick({0.02f, 0.1f, 0.3f, 1.0f})); }

  // Mischief is the chance that a step is mischief instead of reading on. Errors are taken after
  // each step, so a failure stops at the step that caused it. The ASSERT only leaves this method,
  // which is why the tests' loops ask HasFailure as well.
  void Play(float mischief) {
    for (int step = 0; step < kStepsOfAMood; ++step) {
      m_random.Value() < mischief ? MakeMischief() : ReadOn();
      if (driver().HasQuit()) Restart();
      NoteWhereItIs();
      ASSERT_THAT(TakeErrors(), testing::IsEmpty());
    }
  }

  // Does what a sensible player would until the menu is up, or the story goes on by a line.
  void GetOut() {
    std::optional<StoryView> tapped;
    WaitUntil(
        [&] {
          const auto story = ObserveStory();
          if (HasControl("NewGameButton")) return true;
          if (story && tapped && std::pair(story->stage, story->idx) != std::pair(tapped->stage, tapped->idx))
            return true;
          if (!tapped) tapped = story;
          // The order is the priority: whatever lies over the story is dealt with before the
          // story's own choice and dialogue box. Escape is for a screen that offers none of these.
          if (!ClickFirstOf({"SkipMinigameButton", "NoButton", "YesButton", "CloseButton", "ContinueButton",
                             "Choice0", "DialogueBox"})) {
            Key("Escape");
          }
          return false;
        },
        120, "a way out");
  }

  void RestartToMenu() {
    Start();
    AgreeUntil([&] { return HasControl("NewGameButton"); });
  }

  void BeginAtAnyStage() {
    RestartToMenu();
    Click("NewGameButton");
    // The new game must be under way before another stage is put in its place below.
    AgreeUntil([] {
      const auto story = ObserveStory();
      return story && story->idx > 0 && story->state == "IDLE";
    });
    std::vector<int32_t> stages;
    const auto scripts = Package::Open(BuildFolder() / "assets/Android/xmlfiles");
    // Entries whose names are numbers are the stages; the others in the package are passed over.
    for (const std::string& name : scripts->Names()) {
      if (const auto stage = ParseInt(name)) stages.push_back(*stage);
    }
    const int32_t stage = stages[m_random.Range(0, static_cast<int32_t>(stages.size()))];
    VNManager::Instance()->Init(stage);
  }

  std::set<std::string> m_visited;

 private:
  template <class T>
  T Pick(std::initializer_list<T> options) {
    // The upper end of an integer Range is left out, so the index stays inside the list.
    return options.begin()[m_random.Range(0, static_cast<int32_t>(options.size()))];
  }

  Vec2 Anywhere() { return Vec2(engine().screen().size) * Vec2(m_random.Value(), m_random.Value()); }

  // Clicks at most one control, the first in the order of names and not of the screen, and says
  // whether there was one.
  bool ClickFirstOf(std::initializer_list<std::string_view> names) {
    const auto controls = ObserveControls(engine());
    for (const std::string_view name : names) {
      if (std::ranges::find(controls, name, &ControlView::name) == controls.end()) continue;
      driver().Click(name);
      return true;
    }
    return false;
  }

  // While there is a question to agree to, done is not even asked, so the wait cannot end with a
  // YesButton still open.
  void AgreeUntil(const std::function<bool()>& done) {
    WaitUntil([&] { return !ClickFirstOf({"YesButton"}) && done(); }, 600);
  }

  void ReadOn() {
    // Fumbling through a minigame is the way to a game over.
    if (OpenMinigame() && m_random.Value() < 0.95f)
      return Pick({true, false}) ? Wait(2) : driver().Tap(Anywhere());
    // The title has a ContinueButton too, so it gets its own list, where going on comes before a
    // new game. A minigame gets here in about one step of twenty, and can then be skipped.
    const bool atTitle = !ObserveStory() && HasControl("NewGameButton");
    if (atTitle ? ClickFirstOf({"ContinueButton", "NewGameButton"})
                : ClickFirstOf({Pick({"Choice0", "Choice1"}), "SkipMinigameButton", "NoButton", "YesButton",
                                "CloseButton", "ContinueButton", "DialogueBox"})) {
      return Wait(0.2);
    }
    Wait(1);
  }

  void MakeMischief() {
    // Out of 200, half the rolls tap a control, 25 tap anywhere, 10 drag, and so on down. 199
    // restarts, which leaves 196 to 198 for the pause and resume at the end.
    const int32_t roll = m_random.Range(0, 200);
    if (roll < 100) return TapAControl();
    if (roll < 125) return driver().Tap(Anywhere());
    if (roll < 135) return Drag();
    if (roll < 150) return Key("Escape");
    if (roll < 160) return Key(Pick({"Space", "Z", "X", "B", "1", "Left", "Right", "Tab"}));
    if (roll < 185) return Wait(Pick({0.1, 0.5, 1.0, 4.0}));
    if (roll < 189) return driver().TurnWheel(m_random.Range(-3.0f, 3.0f));
    if (roll < 192) return driver().Tilt(m_random.Range(-1.0f, 1.0f));
    if (roll < 196) return driver().Resize(Pick<IVec2>({{1280, 720}, {1024, 768}, {2560, 1080}, {320, 240}}));
    if (roll == 199) return Restart();
    engine().SetPaused(true);
    engine().SetPaused(false);
  }

  void TapAControl() {
    const auto controls = ObserveControls(engine());
    if (controls.empty()) return Wait(0.3);
    // The least tried of three, so that a screen's far corners come before its close button.
    const auto any = [&] { return &controls[m_random.Range(0, static_cast<int32_t>(controls.size()))]; };
    // The three may be the same control. With 5, 0 and 2 taps so far the second is taken; a name
    // not met before counts as 0.
    const ControlView* const control = std::ranges::min(
        {any(), any(), any()}, {}, [&](const ControlView* each) { return m_taps[each->name]; });
    ++m_taps[control->name];
    driver().Tap(control->rect.Center());
  }

  void Drag() {
    driver().Down(Anywhere());
    driver().Move(Anywhere());
    driver().Move(Anywhere());
    driver().Up();
  }

  void NoteWhereItIs() {
    for (const std::string& popup : ObservePopups()) m_visited.insert(popup);
    if (const auto story = ObserveStory()) m_visited.insert(std::to_string(story->stage));
  }

  std::map<std::string, int> m_taps;
  Random m_random{static_cast<uint64_t>(FaultSeed())};
};

TEST_F(MonkeyTest, CannotBreakTheGameOrGetStuck) {
  Start();
  for (int steps = 0; steps < FaultRounds(3000) && !HasFailure(); steps += kStepsOfAMood) {
    SCOPED_TRACE(fmt::format("seed {}, step {}", FaultSeed(), steps));
    PlayOneMood();
    GetOut();
  }
  fmt::print("Visited: {}\n", fmt::join(m_visited, " "));
}

TEST_F(MonkeyTest, CannotBreakALateStageOrAFullCollection) {
  constexpr int kMoodsOfAVisit = 4;
  InstallAllChapters();
  RestartToMenu();
  scene().FindComponent<MainMenuController>()->UnlockAllContents();
  // A visit is 4 moods of 150 steps, so 1200 steps make two visits: one mood of pure mischief from
  // the menu, then three from a random stage.
  for (int steps = 0; steps < FaultRounds(1200) && !HasFailure(); steps += kMoodsOfAVisit * kStepsOfAMood) {
    SCOPED_TRACE(fmt::format("seed {}, step {}", FaultSeed(), steps));
    RestartToMenu();
    Play(1);
    GetOut();
    BeginAtAnyStage();
    for (int mood = 1; mood < kMoodsOfAVisit && !HasFailure(); ++mood) {
      PlayOneMood();
      GetOut();
    }
  }
  fmt::print("Visited: {}\n", fmt::join(m_visited, " "));
}

}  // namespace
}  // namespace hm
