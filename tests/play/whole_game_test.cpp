// The whole game by input alone, from the first start until every collection is complete.

#include <deque>
#include <set>

#include "engine/core/strings.h"
#include "engine/io/files.h"
#include "extras/progress_tracker.h"
#include "state/game_utility.h"
#include "support/game_test.h"
#include "support/minigame_bots.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using Step = std::vector<std::string>;

// The format is explained in the first route.
std::deque<Step> ReadRoute(const fs::path& file) {
  std::deque<Step> steps;
  for (const std::string& line : Split(ReadFile(file).value(), '\n')) {
    const auto words = Words(std::string_view(line).substr(0, line.find('#')));
    if (!words.empty()) steps.emplace_back(words.begin(), words.end());
  }
  return steps;
}

class WholeGameTest : public GameTest {
 protected:
  void PlayRoute(const fs::path& file) {
    SCOPED_TRACE(file.filename());
    m_route = ReadRoute(file);
    m_linesRead = 0;
    SetDifficulty(m_route.front().at(1) == "easy" ? "Easy" : "Normal");
    m_route.pop_front();

    StartNewGame();
    WaitUntil([&] { return Act(), scene().Name() == "EndGameScene"; }, 7200, "the end scene");
    ASSERT_THAT(m_route, testing::ElementsAre(testing::ElementsAre("ending", testing::_)));
    EXPECT_TRUE(GameUtility::GetGameData().isEndingUnlocked(m_route.front()[1]));
    EXPECT_GE(m_linesRead, 500);
    NoteJournal();
    Click("CloseButton");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  }

  void StartNewGame() {
    Click("NewGameButton");
    WaitUntil([] { return ObserveStory().has_value(); });
  }

  size_t JournalEntries() {
    const auto& tabs = GameUtility::GetJournalData().VNJournalTabs;
    size_t count = tabs.at(static_cast<size_t>(JournalSections::Profiles)).VNJournalPackages.size();
    for (const auto section : {JournalSections::Timeline, JournalSections::VellmoorMansion}) {
      for (const auto& package : tabs.at(static_cast<size_t>(section)).VNJournalPackages) {
        count += package.VNJournalPages.size();
      }
    }
    return count;
  }

  std::set<std::pair<JournalSections, int32_t>> m_journal;
  int m_downloads = 0;
  int m_gameOvers = 0;

 private:
  void SetDifficulty(std::string_view difficulty) {
    Click("OptionsButton");
    Click(difficulty);
    Click("SaveButton");
    Click("YesButton");
    if (HasControl("CloseButton")) Click("CloseButton");
  }

  // Does what a player would do with the screen as it is, which is often to wait.
  void Act() {
    const auto story = ObserveStory();
    const std::vector<std::string> popups = ObservePopups();
    if (!story) return;
    if (const int minigame = OpenMinigame()) return PlayNextMinigame(*story, minigame);
    if (!popups.empty()) return AnswerPopup(*story, popups);

    if (story->state == "TRANSITION" && !story->line.empty() && HasControl("DialogueBox")) {
      driver().Click("DialogueBox");
    } else if (story->state == "IDLE" && HasControl("Choice0")) {
      driver().Click("Choice" + TakeStep(*story, {"answer"}).at(2));
    } else if (story->state == "IDLE" && HasControl("DialogueBox")) {
      ++m_linesRead;
      driver().Click("DialogueBox");
    }
  }

  void AnswerPopup(const StoryView& story, const std::vector<std::string>& popups) {
    if (popups.back() == "GameOverCanvas" && HasControl("ContinueButton")) {
      TakeStep(story, {"reload"});
      ++m_gameOvers;
      driver().Click("ContinueButton");
      WaitUntil([] { return ObservePopups().empty(); });
    } else if (HasControl("YesButton")) {
      m_downloads += popups.front() == "DLCDownloadCanvas";
      driver().Click("YesButton");
    }
  }

  void PlayNextMinigame(const StoryView& story, int minigame) {
    const Step step = TakeStep(story, {"win", "lose", "skip"});
    EXPECT_EQ(step.at(2), std::to_string(minigame));
    PlayMinigame(driver(), step[1] == "win"    ? Outcome::Win
                           : step[1] == "lose" ? Outcome::Lose
                                               : Outcome::Skip);
  }

  Step TakeStep(const StoryView& story, std::set<std::string> verbs) {
    Step step = m_route.at(0);
    if (step[0] != std::to_string(story.stage) || !verbs.contains(step[1])) {
      throw DriverError(fmt::format("line {} of stage {} asks for {}, but the route says {}", story.idx,
                                    story.stage, testing::PrintToString(verbs),
                                    testing::PrintToString(step)));
    }
    m_route.pop_front();
    return step;
  }

  void NoteJournal() {
    using enum JournalSections;
    for (const auto section : {Timeline, VellmoorMansion, Profiles}) {
      for (const int32_t id : GameUtility::GetGamePlayer().getUnlockedJournalData(section))
        m_journal.emplace(section, id);
    }
  }

  std::deque<Step> m_route;
  int m_linesRead = 0;
};

TEST_F(WholeGameTest, TheRoutesReachEveryEndingAndCompleteEveryCollection) {
  Start();
  const fs::directory_iterator routes(HOLLOWMERE_TESTS_FOLDER "/play/routes");
  for (const fs::path& route : std::set<fs::path>(begin(routes), end(routes))) PlayRoute(route);

  // The title's effects come by chance, and one achievement wants four of them seen.
  for (int tries = 0; tries < 20 && !GameUtility::GetGameData().isAchivementUnlocked("5"); ++tries) {
    StartNewGame();
    // The side bar is there before the chapter's title card covers it: a tap then is lost under the card.
    WaitUntil([] {
      const auto story = ObserveStory();
      return story && !story->line.empty() && ObservePopups().empty();
    });
    Click("ExitButton");
    Click("YesButton");
  }
  EXPECT_EQ(m_downloads, 7);
  EXPECT_EQ(m_gameOvers, 3);
  EXPECT_EQ(m_journal.size(), JournalEntries());

  Restart();
  Click("GalleryButton");
  Wait(1);
  std::vector<std::string> percentages = Texts();
  std::erase_if(percentages, [](const std::string& text) { return !text.ends_with('%'); });
  EXPECT_THAT(percentages,
              testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(testing::EndsWith("100%"))));
  EXPECT_EQ(ProgressTracker::GetGalleryUnlockedProgress(), "100%");
  EXPECT_EQ(ProgressTracker::GetCGEpilogueProgress(), "100%");
  EXPECT_EQ(ProgressTracker::GetAchievementProgress(), "100%");
  for (int32_t chapter = 1; chapter <= 7; ++chapter) {
    EXPECT_EQ(ProgressTracker::GetBranchTreeUnlockedProgress(chapter), "100%") << "chapter " << chapter;
  }
}

}  // namespace
}  // namespace hm
