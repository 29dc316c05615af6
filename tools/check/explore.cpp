// Plays the scripts' logic alone, many times over. Whatever one of these games comes to is proved to be
// reachable.

#include "check/checks.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "state/game_utility.h"
#include "story/engine/story_logic.h"
#include "story/engine/vn_manager.h"

namespace hm {
namespace {

// An upper bound, because the games stop as soon as nothing is left unreached. A command reported
// after all 20,000 was missed by random play, which is strong evidence but no proof that it cannot
// be reached.
constexpr int kMostGames = 20'000;
// What GetGameData holds is reset before games 0, 8, 16 and so on, so later games of a group start
// with what earlier ones left there. The GamePlayer is new in each game all the same.
constexpr int kGamesOfOnePlayer = 8;
// A story that goes round in circles is cut off here.
constexpr int kMostStagesOfAGame = 1000;

// One playthrough that takes random answers and draws nothing. Commands run are noted in m_reach
// by their address inside `scripts`, so the scripts must stay in place and unchanged while a Reach
// is in use.
class Game {
 public:
  Game(const Scripts& scripts, Random& random, Reach& reach)
      : m_scripts(scripts), m_random(random), m_reach(reach) {}

  // Ends at a number that has no script, which is how the 0 of a game over normally stops it. The
  // credits have no commands to run, so play is carried on at the stage behind them.
  void Play() {
    GameUtility::GetGameStateManager().SetGamePlayer(std::make_unique<GamePlayer>());
    for (const auto& meter : GameUtility::GetRelationshipData().relationshipstatus)
      Set(meter.variable, meter.initialvalue);
    int32_t stage = 1;
    for (int count = 0; count < kMostStagesOfAGame && m_scripts.contains(stage); ++count) {
      stage = PlayStage(m_scripts.at(stage).data);
      if (stage == VNManager::kCredits) stage = VNManager::kStageAfterCredits;
    }
    // A background is recorded when the next one replaces it, so the last needs this empty
    // successor or it would be lost.
    Show({});
  }

 private:
  // Answers the stage that follows; 0 after a game over.
  int32_t PlayStage(const VNStageData& stage) {
    Show(stage.Background);
    const std::vector<VNItem>& items = stage.items;
    for (size_t at = 0; at < items.size(); ++at) {
      const VNItem& item = items[at];
      m_reach.commands.insert(&item);
      // A jump leaves the stage at once, and what stands behind it does not count as run. A value
      // that is no number becomes 0, like a game over.
      if (item.id == VNActions::gotochapter) return ParseInt(item.Value).value_or(0);
      if (item.id == VNActions::gameover) return 0;
      // The loop's own ++ steps past the returned position. A question at 5 with three choices
      // returns 8, and play goes on at 9.
      at = Run(items, at);
    }
    return stage.NextChapter;
  }

  // Answers the position of the last command that this one uses up.
  size_t Run(const std::vector<VNItem>& items, size_t at) {
    const VNItem& item = items[at];
    switch (item.id) {
      using enum VNActions;
      // The result is pushed even when the branch is skipped, since a later else or conditionend
      // looks at the top entry.
      case condition:
        m_blocks.push_back(ConditionHolds(item.Value));
        return m_blocks.back() ? at : EndOfBranch(items, at);
      case else_:
        // Coming to an else with true on top means that the first branch has just run, so the else
        // branch is skipped. The test for empty keeps back() off an empty vector when an else has
        // no condition.
        return !m_blocks.empty() && m_blocks.back() ? EndOfBranch(items, at) : at;
      case conditionend:
        if (!m_blocks.empty()) m_blocks.pop_back();
        return at;
      case question:
        return Answer(items, at);
      case setvariable:
        GameUtility::ParseAndSetValues(Split(item.Value, '_'), false);
        return at;
      case quicktime:
        // The event is not played; its outcome is drawn at random so that the branches behind it
        // get their turn.
        Set(item.variable1, m_random.Range(0, 3));
        return at;
      case bgchange:
        Show(item.Value);
        return at;
      case bgaction:
        m_showing.second.push_back(ParseInt(item.Value).value_or(0));
        return at;
      default:
        return at;
    }
  }

  size_t Answer(const std::vector<VNItem>& items, size_t question) {
    const auto choices = ChoicesOf(items, question);
    if (choices.empty()) return question;
    // The player sees all the choices, so all count as reached, though only the one drawn below
    // has its assignments carried out.
    for (const VNItem& choice : choices) m_reach.commands.insert(&choice);
    const VNItem& answer = choices[m_random.Range(0, static_cast<int32_t>(choices.size()))];
    if (answer.hasVariable1) GameUtility::ParseAndSetValues(Split(answer.variable1, '_'), false);
    return question + choices.size();
  }

  // Stores the finished pair of background and actions, then starts a new one. Background A,
  // actions 2 and 5, then background B stores (A, {2, 5}) when B comes.
  void Show(std::string background) {
    if (!m_showing.first.empty()) m_reach.showings.insert(m_showing);
    m_showing = {std::move(background), std::vector<int32_t>{}};
  }

  static void Set(const std::string& name, int32_t value) {
    GameUtility::GetGamePlayer().setPlayerVNVariable(name, value, true, false,
                                                     GameUtility::OperatorType::Set);
  }

  const Scripts& m_scripts;
  Random& m_random;
  Reach& m_reach;
  std::vector<bool> m_blocks;
  std::pair<std::string, std::vector<int32_t>> m_showing;
};

// A conditionend that closes a stage is passed over by a false condition, and one after a jump is never run.
bool NeedsReaching(const VNItem& item) {
  return item.id != VNActions::conditionend && item.id != VNActions::else_;
}

}  // namespace

Reach ExploreStory(Inspection& inspection, const Scripts& scripts) {
  std::vector<std::pair<const Script*, size_t>> unreached;
  for (const auto& [number, script] : scripts) {
    for (size_t i = 0; i < script.data.items.size(); ++i) {
      if (NeedsReaching(script.data.items[i])) unreached.emplace_back(&script, i);
    }
  }

  Reach reach;
  // The fixed seed makes the draws repeat from run to run, so a report can be reproduced.
  Random random(1);
  for (int game = 0; game < kMostGames && !unreached.empty(); ++game) {
    if (game % kGamesOfOnePlayer == 0) GameUtility::GetGameData().RunDefaultStateScript();
    Game(scripts, random, reach).Play();
    std::erase_if(unreached, [&](const auto& command) {
      return reach.commands.contains(&command.first->data.items[command.second]);
    });
    // CheckScripts has reported whatever is malformed.
    inspection.driver().TakeErrors();
  }

  for (size_t i = 0; i < unreached.size(); ++i) {
    const auto [script, index] = unreached[i];
    // Neighbours are reported once, at the first of them: 4, 5, 6 and 9 give reports at 4 and 9.
    // This relies on the list keeping script and index order, which erase_if preserves. For index
    // 0 the subtraction wraps to a value that no entry holds.
    if (i == 0 || unreached[i - 1] != std::pair(script, index - 1)) {
      inspection.Report(script->PlaceOf(index), "no game comes to this command");
    }
  }
  return reach;
}

}  // namespace hm
