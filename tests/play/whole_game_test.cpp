// The whole game by input alone, from the first start until every collection is complete; on the way, each
// route reads what it did.

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <ranges>
#include <set>

#include "engine/core/strings.h"
#include "engine/io/files.h"
#include "extras/progress_tracker.h"
#include "media/text/text_database.h"
#include "stage/characters/vn_character_control.h"
#include "stage/characters/vn_character_skeleton_controller.h"
#include "stage/scenes/vn_background_control.h"
#include "state/game_utility.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_ui_manager.h"
#include "support/game_test.h"
#include "support/minigame_bots.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using Step = std::vector<std::string>;

// A line as the player read it, at rest: what it said then and a frame later, the story's variables, the
// stage behind it (each figure's face, the background and its state) and the line in both Chinese scripts.
struct LineRead {
  int32_t stage = 0;
  int32_t idx = 0;
  std::string line;
  std::string aFrameLater;
  // Set on the first line read after a game over was reloaded, which the check for cut-off lines
  // passes over.
  bool afterALoad = false;
  // The values at the moment of reading, so a stage's first and last lines can differ.
  std::map<std::string, int32_t> variables;
  std::map<std::string, std::string> faces;
  std::string background;
  int32_t backgroundState = 0;
  // Both scripts are looked up in the text database by stage and line, and stay empty if it has no
  // such line.
  std::string traditional;
  std::string simplified;
};

// Where a later scene shows what the route did: with `variable` at each value from 0, the player reads line
// `idx[value]` of `stage` and none of the others.
struct Remembered {
  std::string_view variable;
  int32_t stage;
  // The position is the variable's value. A 0 means that this value has no line of its own to look
  // for.
  std::vector<int32_t> idx;
};
const Remembered kRemembered[] = {
    {"countedIsabella", 39, {440, 432}},    {"countedIsabella", 79, {180, 154}},
    {"countedIsabella", 122, {180, 177}},   {"countedHannah", 63, {250, 232}},
    {"countedMarianne", 72, {82, 80}},      {"countedAshton", 124, {44, 42}},
    {"answer121", 124, {0, 182, 185, 188}}, {"countedIsabella", 120, {180, 176}},
    {"countedIsabella", 120, {300, 277}},   {"countedIsabella", 120, {0, 322}},
    {"countedIsabella", 83, {0, 257}},      {"countedRebecca", 83, {0, 62}},
    {"countedHannah", 121, {0, 164}},       {"countedMarianne", 119, {690, 667}},
    {"countedMarianne", 78, {0, 142}},      {"countedZachary", 181, {220, 213}},
    {"countedMarianne", 181, {310, 277}},   {"countedZachary", 181, {340, 317}},
    {"countedMarianne", 181, {420, 393}},   {"countedMarianne", 181, {460, 396}},
    {"countedRebecca", 181, {0, 512}},      {"answer120", 123, {0, 42, 0}},
    {"answer124", 182, {0, 342, 345}},
};

// Where a line and the rest of the story, or the picture shown with it, once disagreed: what the line or the
// stage shows wherever a route reads it.
struct Agrees {
  int32_t stage;
  int32_t idx;
  std::string_view why;
  // Asked about the first reading of the line in each route that reads it.
  std::function<bool(const LineRead&)> holds;
};
// Keeps only a view of the words, so they must outlive the table; the string literals in kAgrees
// do.
auto Says(std::string_view words) {
  return [words](const LineRead& read) { return read.line.find(words) != std::string::npos; };
}
auto Lacks(std::string_view words) { return std::not_fn(Says(words)); }
// A figure that is not on the stage has no face and fails the check, instead of passing for want
// of one.
auto Face(std::string key, std::string emotion) {
  return [=](const LineRead& read) {
    const auto face = read.faces.find(key);
    return face != read.faces.end() && face->second == emotion;
  };
}
// Holds for any key without an entry, so the key must be one that NoteStage looks for; another
// would hold whatever the stage shows.
auto Offstage(std::string key) {
  return [=](const LineRead& read) { return !read.faces.contains(key); };
}
auto On(std::string background) {
  return [=](const LineRead& read) { return read.background == background; };
}
// A stage without a background also reads as state 0.
auto InState(int32_t state) {
  return [=](const LineRead& read) { return read.backgroundState == state; };
}
auto InChinese(std::string_view traditional, std::string_view simplified) {
  return [=](const LineRead& read) {
    return read.traditional.find(traditional) != std::string::npos &&
           read.simplified.find(simplified) != std::string::npos;
  };
}
const Agrees kAgrees[] = {
    {122, 524, "the bench is in the hall; up the hill is the inn", Says("the bench in the hall")},
    {122, 580, "Isabella has gone, and only her footsteps are heard", Offstage("Isabella")},
    {122, 580, "Isabella has gone, and only her footsteps are heard", On("SiteOffice")},
    {72, 82, "the picture has the label in her hand", Says("did not tie it on")},
    {120, 176, "she asks the keeper warmly once the torch has found him", InState(1)},
    {63, 232, "her figure smiles as her portrait does", Face("Hannah", "Emotion20WarmSmile")},
    {63, 235, "her figure smiles as her portrait does", Face("Hannah", "Emotion01Smile")},
    {63, 232, "Prudence hasn't any sister", Lacks("sister")},
    {124, 44, "Ashton could not say her name", Lacks("in full")},
    {120, 220, "Mr Brandt has one name", InChinese("勃蘭特", "勃兰特")},
    {120, 420, "Mr Brandt has one name", InChinese("勃蘭特", "勃兰特")},
    {123, 42, "Mr Brandt has one name", InChinese("勃蘭特", "勃兰特")},
    {120, 500, "the wheel of the sluices has one name", InChinese("閘輪", "闸轮")},
    {123, 42, "the wheel of the sluices has one name", InChinese("閘輪", "闸轮")},
    {123, 70, "the wheel of the sluices has one name", InChinese("閘輪", "闸轮")},
};

// Lines that say what only some routes did: line `idx` of `stage` is read just when each variable of `when`
// has its value by the end of the stage. There it holds `says`, and its simplified Chinese holds `saysCN`.
struct Said {
  // All the terms must hold together. With none, the line is due in every route that reads the
  // stage.
  std::vector<std::pair<std::string_view, int32_t>> when;
  int32_t stage;
  int32_t idx;
  // Left out, it is found in any line, so the row only checks whether the line is read.
  std::string_view says = {};
  std::string_view saysCN = {};
};
const Said kSaid[] = {
    {{{"exposed", 1}, {"countedMarianne", 1}}, 78, 102},
    {{{"exposed", 0}, {"countedMarianne", 1}}, 78, 122},
    {{{"countedMarianne", 1}}, 181, 278, "filed under Drains", "排水"},
    {{{"countedZachary", 0}}, 181, 340, "tell the Clerk", "告诉点名员"},
    {{}, 181, 380, "the Clerk can't be told", "告诉点名员"},
    {{{"countedHannah", 1}, {"answer183", 2}}, 183, 232},
    {{{"countedIsabella", 1}, {"answer122", 2}}, 183, 330},
    {{{"answer181", 2}}, 192, 256, "Aunt Bec's watch", "贝卡姑妈的表"},
    {{{"counted", 6}}, 193, 62},
};
// The Clerk's answer to "How many's mostly?", by the number counted.
const std::string_view kCounts[] = {"Nobody", "One", "Two", "Three", "Four", "Five", "Everybody"};

// The format is explained in the first route.
std::deque<Step> ReadRoute(const fs::path& file) {
  std::deque<Step> steps;
  for (const std::string& line : Split(ReadFile(file).value(), '\n')) {
    // Everything from a # on is dropped; without one, find gives npos and the whole line stays.
    // Lines that are blank or only a remark make no step.
    const auto words = Words(std::string_view(line).substr(0, line.find('#')));
    if (!words.empty()) steps.emplace_back(words.begin(), words.end());
  }
  return steps;
}

class WholeGameTest : public GameTest {
 protected:
  // Plays one route from the title to the end scene and back to the title, where the next one
  // begins. The steps and the lines read start afresh each time, while the journal, the downloads,
  // the game overs and the counts of checked rows add up over all routes.
  void PlayRoute(const fs::path& file) {
    SCOPED_TRACE(file.filename());
    m_route = ReadRoute(file);
    m_linesRead = 0;
    m_read.clear();
    // The first step only names the difficulty in its second word, so it is taken off before the
    // story can ask for a step.
    SetDifficulty(m_route.front().at(1) == "easy" ? "Easy" : "Normal");
    m_route.pop_front();

    StartNewGame();
    // Each poll of the wait first does one thing as the player and then looks whether the end
    // scene has come.
    WaitUntil([&] { return Act(), scene().Name() == "EndGameScene"; }, 7200, "the end scene");
    // Just the ending may be left. An answer or minigame that the story never asked for would
    // still stand before it and fail here.
    ASSERT_THAT(m_route, testing::ElementsAre(testing::ElementsAre("ending", testing::_)));
    EXPECT_TRUE(GameUtility::GetGameData().isEndingUnlocked(m_route.front()[1]));
    // Keeps the checks below from passing merely because hardly any line was read.
    EXPECT_GE(m_linesRead, 500);
    NoteJournal();
    CheckWhatTheStoryRemembered();
    Click("CloseButton");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  }

  void StartNewGame() {
    Click("NewGameButton");
    WaitUntil([] { return ObserveStory().has_value(); });
  }

  // Counts in the units in which entries are unlocked: a profile is one entry for its whole
  // package, while the other two sections have one for each page. Five profiles and two timeline
  // packages of 3 and 4 pages make 12.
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

  // A set, so that an entry unlocked by several routes counts once; the section keeps equal ids of
  // different sections apart.
  std::set<std::pair<JournalSections, int32_t>> m_journal;
  // How many routes read each line of `kSaid`.
  std::array<int, std::size(kSaid)> m_saidRead{};
  int m_downloads = 0;
  int m_gameOvers = 0;
  // The address of a row in the constant table serves as its identity.
  std::set<const Agrees*> m_agreesChecked;

 private:
  void SetDifficulty(std::string_view difficulty) {
    Click("OptionsButton");
    Click(difficulty);
    Click("SaveButton");
    Click("YesButton");
    // This window does not have to be there, so it is closed only if it is.
    if (HasControl("CloseButton")) Click("CloseButton");
  }

  // Does what a player would do with the screen as it is, which is often to wait.
  void Act() {
    const auto story = ObserveStory();
    const std::vector<std::string> popups = ObservePopups();
    if (!story) return;
    // A minigame goes first, then popups, and only a free screen lets the story be read. Each call
    // answers one of them at most, and the next poll looks again.
    if (const int minigame = OpenMinigame()) return PlayNextMinigame(*story, minigame);
    if (!popups.empty()) return AnswerPopup(*story, popups);

    // The line is still being typed, and the tap is not counted as reading it.
    if (story->state == "TRANSITION" && !story->line.empty() && HasControl("DialogueBox")) {
      driver().Click("DialogueBox");
    } else if (story->state == "IDLE" && HasControl("Choice0")) {
      // The route's third word is the number of the choice: "answer 1" clicks Choice1. Choices are
      // looked for before the dialogue box, so a line whose choices are already up is not added to
      // m_read.
      driver().Click("Choice" + TakeStep(*story, {"answer"}).at(2));
    } else if (story->state == "IDLE" && HasControl("DialogueBox")) {
      ++m_linesRead;
      // The exchange clears m_loaded, so that only one line after a reload carries the mark.
      m_read.push_back(
          {story->stage, story->idx, story->line, {}, std::exchange(m_loaded, false), ObserveVariables()});
      // The stage is noted before the frame runs, while it still belongs to this line.
      NoteStage(m_read.back());
      driver().Frame();
      const auto later = ObserveStory();
      const bool stays = later && later->stage == story->stage && later->idx == story->idx;
      // If the story has moved on by itself there is nothing to compare, and the line is set equal
      // to itself so that the later check passes.
      m_read.back().aFrameLater = stays ? later->line : story->line;
      // Asked again, since the frame just run may have taken the box away.
      if (HasControl("DialogueBox")) driver().Click("DialogueBox");
    }
  }

  void AnswerPopup(const StoryView& story, const std::vector<std::string>& popups) {
    if (popups.back() == "GameOverCanvas" && HasControl("ContinueButton")) {
      TakeStep(story, {"reload"});
      ++m_gameOvers;
      m_loaded = true;
      driver().Click("ContinueButton");
      // Without this wait the next poll could meet the same game over and take a second step from
      // the route for it.
      WaitUntil([] { return ObservePopups().empty(); });
    } else if (HasControl("YesButton")) {
      // Adds 1 for a download and 0 for any other question that is answered with yes.
      m_downloads += popups.front() == "DLCDownloadCanvas";
      driver().Click("YesButton");
    }
  }

  void PlayNextMinigame(const StoryView& story, int minigame) {
    // The step is used up even if its number is wrong; the mismatch is reported and the open
    // minigame is played all the same.
    const Step step = TakeStep(story, {"win", "lose", "skip"});
    EXPECT_EQ(step.at(2), std::to_string(minigame));
    PlayMinigame(driver(), step[1] == "win"    ? Outcome::Win
                           : step[1] == "lose" ? Outcome::Lose
                                               : Outcome::Skip);
  }

  // Hands out the next step only if it is for this stage and has a verb that the screen now asks
  // for. Otherwise it throws with both sides in the message, so a route that has lost the story
  // stops at once. A route that has run out throws at the at(0).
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

  void NoteStage(LineRead& read) {
    // Opened at the first line read and then kept for the routes that follow.
    if (!m_texts) m_texts.emplace("vntext.sq");
    const std::string line = fmt::format("CH{}S{}", read.stage, read.idx);
    read.traditional = m_texts->Find(TextDatabase::Column::ZH, line).value_or("");
    read.simplified = m_texts->Find(TextDatabase::Column::CN, line).value_or("");
    const VNUIManager& ui = VNManager::Instance()->UIManager();
    for (const std::string key :
         {"Isabella", "Hannah", "Zachary", "Marianne", "Rebecca", "Ashton", "Luke", "Ghost"}) {
      // Figures that are not there get no entry, which is what Offstage relies on.
      if (const VNCharacterControl* figure = ui.FindCharacter(key)) {
        read.faces[key] = figure->Owner().GetComponentInChildren<VNCharacterSkeletonController>()->Emotion();
      }
    }
    if (const VNBackgroundControl* background = ui.Background()) {
      read.background = background->Name();
      read.backgroundState = background->State();
    }
  }

  void NoteJournal() {
    using enum JournalSections;
    // Gathered at the end of each route, because no single route has to unlock everything; the
    // last test compares the sum with JournalEntries.
    for (const auto section : {Timeline, VellmoorMansion, Profiles}) {
      for (const int32_t id : GameUtility::GetGamePlayer().getUnlockedJournalData(section))
        m_journal.emplace(section, id);
    }
  }

  // Every scene that the route passed through and that reads a state of the story shows that state, the
  // Clerk's count follows the answers, and no line is still being typed when the story waits for the tap.
  void CheckWhatTheStoryRemembered() {
    for (const LineRead& read : m_read) {
      // The first line after loading a checkpoint is left out: the load itself can end its typing early.
      if (!read.afterALoad)
        EXPECT_EQ(read.aFrameLater, read.line) << read.stage << ":" << read.idx << " was cut off";
    }
    // Finds the first reading. A reload can bring the same line round twice, and the later one is
    // not looked at.
    const auto readAt = [&](int32_t stage, int32_t idx) {
      return std::ranges::find_if(
          m_read, [&](const LineRead& read) { return read.stage == stage && read.idx == idx; });
    };
    for (const Remembered& scene : kRemembered) {
      // The value counts as it stood at the first line of the stage, before the stage itself could
      // change it. A stage that this route did not read is skipped.
      const auto first = std::ranges::find(m_read, scene.stage, &LineRead::stage);
      if (first == m_read.end()) continue;
      // A variable that was not noted is read as 0. A negative one turns into a huge size and is
      // caught by the assertion below.
      const size_t value = static_cast<size_t>(first->variables[std::string(scene.variable)]);
      ASSERT_LT(value, scene.idx.size()) << scene.variable;
      for (size_t other = 0; other < scene.idx.size(); ++other) {
        if (scene.idx[other] == 0) continue;
        // Works both ways: the line for this value must have been read, and each of the others
        // must not. With countedIsabella at 1, stage 39 must read 432 and not 440.
        EXPECT_EQ(readAt(scene.stage, scene.idx[other]) != m_read.end(), other == value)
            << scene.variable << "=" << value << ", stage " << scene.stage << " line " << scene.idx[other];
      }
    }
    for (const Agrees& row : kAgrees) {
      const auto read = readAt(row.stage, row.idx);
      if (read == m_read.end()) continue;
      m_agreesChecked.insert(&row);
      EXPECT_TRUE(row.holds(*read)) << row.stage << ":" << row.idx << " \"" << read->line << "\" on "
                                    << read->background << " " << read->backgroundState << ": " << row.why;
    }

    for (size_t row = 0; row < std::size(kSaid); ++row) {
      const Said& said = kSaid[row];
      const auto backwards = m_read | std::views::reverse;
      // Searched from the back, since the terms speak of the values by the end of the stage,
      // unlike kRemembered, which takes them at its start.
      const auto last = std::ranges::find(backwards, said.stage, &LineRead::stage);
      if (last == backwards.end()) continue;
      const bool holds = std::ranges::all_of(said.when, [&](const auto& term) {
        const auto value = last->variables.find(std::string(term.first));
        // A variable missing from the map counts as 0, so a term that wants 0 holds for it.
        return (value == last->variables.end() ? 0 : value->second) == term.second;
      });
      const auto read = readAt(said.stage, said.idx);
      // A line read although its terms fail is as wrong as one missing although they hold. Only a
      // line that was read goes on to the check of its words.
      EXPECT_EQ(read != m_read.end(), holds) << "stage " << said.stage << " line " << said.idx;
      if (read == m_read.end()) continue;
      ++m_saidRead[row];
      EXPECT_THAT(read->line, testing::HasSubstr(said.says)) << said.stage << ":" << said.idx;
    }
    // Every route has to pass this question. The two assertions make sure that it and the line
    // read after it exist before question[1] is used.
    const auto question = readAt(181, 100);
    ASSERT_NE(question, m_read.end());
    ASSERT_NE(question + 1, m_read.end());
    const size_t counted = static_cast<size_t>(question->variables["counted"]);
    ASSERT_LT(counted, std::size(kCounts));
    // With 6 counted the answer must begin with "Everybody", with 0 with "Nobody".
    EXPECT_THAT(question[1].line, testing::StartsWith(kCounts[counted])) << counted << " counted";
  }

  std::deque<Step> m_route;
  std::vector<LineRead> m_read;
  std::optional<TextDatabase> m_texts;
  bool m_loaded = false;
  int m_linesRead = 0;
};

TEST_F(WholeGameTest, TheRoutesReachEveryEndingAndCompleteEveryCollection) {
  Start();
  const fs::directory_iterator routes(HOLLOWMERE_TESTS_FOLDER "/play/routes");
  // The set sorts the paths, because a directory is listed in no fixed order and the routes build
  // on what earlier ones downloaded and unlocked.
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
  TextDatabase lines("vntext.sq");
  for (size_t row = 0; row < std::size(kSaid); ++row) {
    const Said& said = kSaid[row];
    // A row that no route reads would otherwise pass unnoticed, since its words are checked only
    // where the line is read.
    EXPECT_GT(m_saidRead[row], 0) << "no route reads " << said.stage << ":" << said.idx;
    EXPECT_THAT(lines.Find(TextDatabase::Column::CN, fmt::format("CH{}S{}", said.stage, said.idx)),
                testing::Optional(testing::HasSubstr(said.saysCN)))
        << said.stage << ":" << said.idx;
  }
  EXPECT_EQ(m_downloads, 7);
  EXPECT_EQ(m_gameOvers, 3);
  EXPECT_EQ(m_journal.size(), JournalEntries());
  EXPECT_EQ(m_agreesChecked.size(), std::size(kAgrees)) << "a place in kAgrees that no route reads";

  // The gallery is opened in a game started anew, so what it shows has outlived the restart.
  Restart();
  Click("GalleryButton");
  Wait(1);
  std::vector<std::string> percentages = Texts();
  // Keeps only the texts that end in a percent sign. The list must not be empty then, because Each
  // holds for an empty one.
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
