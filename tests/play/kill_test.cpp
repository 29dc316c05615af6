// The game is killed again and again while it saves, skips and installs, and must lose nothing by it.

#include <cctype>
#include <cmath>
#include <csignal>
#include <fstream>

#include "engine/io/files.h"
#include "state/game_utility.h"
#include "support/game_test.h"
#include "support/rounds.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kSlots = 3;
// After so many kills everything has been downloaded, and a new player takes over.
constexpr int kKillsOfOnePlayer = 40;
// A child that has not met its fatal step by then dies anyway, since what it aims at may be over.
constexpr int kLastStep = 6000;

// Nearly every change to the disk is to a game-wide file or a download, so a kill left to chance alone would
// almost never land while a slot is saved or a package installed.
enum class Aim { AnyFile, Slot, InstalledPackage };

bool IsAimedAt(Aim aim, const std::string& path) {
  const std::string name = fs::path(path).filename();
  switch (aim) {
    case Aim::AnyFile:
      return true;
    case Aim::Slot:
      return (name.starts_with("gameState") && name.size() > 9 && std::isdigit(name[9])) ||
             path.find("/PrintScreenImage/") != path.npos;
    case Aim::InstalledPackage:
      return path.find("/GameDLC") != path.npos;
  }
  return false;
}

class KillTest : public GameTest {
 protected:
  // In the child process. It dies just before its `fatalStep`th change to a file that it aims at.
  [[noreturn]] void PlayUntilKilled(Aim aim, int fatalStep) {
    int stepsLeft = kLastStep;
    const FileFaults killer([&](std::string_view, const std::string& path) {
      if ((IsAimedAt(aim, path) && --fatalStep == 0) || --stepsLeft == 0) std::raise(SIGKILL);
      return false;
    });
    Start();
    for (int32_t turn = 0;; ++turn) {
      const auto story = ObserveStory();
      if (story && story->state == "IDLE" && HasControl("SaveButton") && turn % 25 == 0) {
        SaveTo(turn % kSlots, *story);
      } else {
        GoOn(story && turn % 10 == 0);
      }
    }
  }

  void ExpectNothingLost() {
    Start();
    WaitUntil([&] {
      if (HasControl("YesButton")) Click("YesButton");
      return HasControl("NewGameButton");
    });
    for (int32_t slot = 0; slot < kSlots; ++slot) ExpectOldOrNew(slot);
    for (const int32_t slot :
         {GameConstants::GAME_CHECKPOINT_SAVE_SLOT, GameConstants::GAME_AUTOSAVE_SAVE_SLOT}) {
      EXPECT_NE(GamePlayerHandler::GetPlayer(slot).status, SlotStatus::Damaged) << slot;
    }
    Quit();

    if (!fs::exists(m_data / "GameDLC")) return;
    for (const fs::path& package : fs::directory_iterator(m_data / "GameDLC")) {
      EXPECT_TRUE(ReadFile(package) == ReadFile(BuildFolder() / "packages" / package.filename())) << package;
    }
  }

  void NewPlayer() {
    for (const TempFolder* folder : {&m_data, &m_notes}) {
      for (const fs::path& entry : fs::directory_iterator(folder->Path())) fs::remove_all(entry);
    }
  }

 private:
  void GoOn(bool skip) {
    for (const char* name : {"SkipMinigameButton", "Choice1", "YesButton", "CloseButton", "ContinueButton",
                             "NewGameButton", skip ? "SkipButton" : "DialogueBox"}) {
      if (HasControl(name)) return driver().Click(name);
    }
    Wait(0.5);
  }

  // The notes say what a slot holds and, during a save, what it may hold instead.
  void SaveTo(int32_t slot, const StoryView& story) {
    Click("SaveButton");
    // A press ends skip mode, but the story may have moved in that same frame.
    const StoryView now = ObserveStory().value_or(story);
    if (!HasControl("Slot0")) return;
    const std::string position = fmt::format("{}/{}", now.stage, now.idx);
    std::ofstream(NoteOf(slot, "new")) << position;
    driver().Click(fmt::format("Slot{}", slot));
    if (HasControl("YesButton")) driver().Click("YesButton");
    fs::rename(NoteOf(slot, "new"), NoteOf(slot, "old"));
  }

  void ExpectOldOrNew(int32_t slot) {
    const auto [player, status] = GamePlayerHandler::GetPlayer(slot);
    ASSERT_NE(status, SlotStatus::Damaged) << "slot " << slot;
    std::optional<std::string> held;
    if (const DictionaryExtended& state = player->getVNState()) {
      held =
          fmt::format("{}/{}", state.Get<int32_t>("currentChapter"), state.Get<int32_t>("currentIndexValue"));
    }
    if (held && held == ReadFile(NoteOf(slot, "new"))) fs::rename(NoteOf(slot, "new"), NoteOf(slot, "old"));
    EXPECT_EQ(held, ReadFile(NoteOf(slot, "old"))) << "slot " << slot;
  }

  std::string NoteOf(int32_t slot, std::string_view kind) const {
    return m_notes / fmt::format("{}.{}", slot, kind);
  }

  TempFolder m_notes;
};

TEST_F(KillTest, EveryNextStartFindsWholeSavesAndWholePackages) {
  Random random(FaultSeed());
  for (int kill = 0; kill < FaultRounds(8) && !HasFailure(); ++kill) {
    if (kill % kKillsOfOnePlayer == 0) NewPlayer();
    const Aim aim = static_cast<Aim>(kill % 3);
    // Anywhere, from the start-up's first writes to deep in a chapter's download; or within a few saves or
    // installs.
    const int fatalStep =
        aim == Aim::AnyFile ? static_cast<int>(10 * std::pow(600.0f, random.Value())) : random.Range(1, 12);
    SCOPED_TRACE(fmt::format("seed {}, kill {}, aimed {}, at step {}", FaultSeed(), kill,
                             static_cast<int>(aim), fatalStep));
    EXPECT_EXIT(PlayUntilKilled(aim, fatalStep), testing::KilledBySignal(SIGKILL), "");
    ExpectNothingLost();
  }
}

}  // namespace
}  // namespace hm
