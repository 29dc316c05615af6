// Where the story reads and writes its variables: conditions, assignments, answers and minigame results.

#include "engine/core/strings.h"
#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/io/usage_events.h"
#include "framework/services/d.h"
#include "framework/services/game_constants.h"
#include "state/game_utility.h"
#include "story/achievement_manager.h"
#include "story/engine/vn_manager.h"

namespace hm {
namespace {

// "&" is looked for first, and nothing groups: each of its parts is one term.
bool Holds(const std::string& condition) {
  const auto term = [](const std::string& text) { return GameUtility::parseAndCheckCondition(text); };
  if (const auto terms = Split(condition, '&'); terms.size() > 1) return std::ranges::all_of(terms, term);
  return std::ranges::any_of(Split(condition, '|'), term);
}

}  // namespace

void VNManager::handleCondition(const std::string& conditionString) {
  const bool holds = Holds(conditionString);
  m_conditionLevels.push_back(holds);
  D::Log(fmt::format("{} {}", holds ? "True" : "False", m_conditionLevels.size()));
  if (!holds) handleConditionSkip();
}

// Leaves the position just before the `else` or `conditionend` that ends this branch, or on the last command.
void VNManager::handleConditionSkip() {
  const std::vector<VNItem>& items = m_currentStageData->items;
  int depth = 0;
  for (size_t next = m_currentStageIndex + 1; next + 1 < items.size(); ++next) {
    const VNActions action = items[next].id;
    if (depth == 0 && (action == VNActions::else_ || action == VNActions::conditionend)) {
      m_currentStageIndex = next - 1;
      return;
    }
    if (action == VNActions::condition) ++depth;
    if (action == VNActions::conditionend) --depth;
  }
  m_currentStageIndex = items.size() - 1;
}

void VNManager::QuestionChoose(int32_t choiceIndex, const VNQuestion& question, bool isFromLoading) {
  if (Stopped()) return;
  if (choiceIndex >= 0 && choiceIndex < question.getChoiceAmount()) {
    GameUtility::ParseAndSetValues(question.choices[choiceIndex].consequences, isFromLoading);
  }
  m_currentAction = VNActions::none;
  if (isFromLoading) return;

  m_tempChoiceCache.Set(question.vnidx, choiceIndex);
  engine().usageEvents().Report("choice", {{"chapter", std::to_string(m_currentChapter)},
                                           {"questionidx", std::to_string(question.vnidx)},
                                           {"choice", std::to_string(choiceIndex)}});
  Complete({true, "questiondone"});
}

void VNManager::QuicktimeResolve(QuicktimeStatus status, const VNItem& content, bool isFromLoading,
                                 bool doCompleteTask) {
  if (Stopped()) return;
  const auto result = static_cast<int32_t>(status);
  GamePlayer& player = GameUtility::GetGamePlayer();
  player.setPlayerVNVariable(content.variable1, result, false, isFromLoading, GameUtility::OperatorType::Set);

  // A replayed result says nothing about the difficulty that is set now.
  if (!isFromLoading && status == QuicktimeStatus::Completed &&
      engine().prefs().GetInt(PrefKey("QuickTimeDifficulty")) == 1) {
    player.setPlayerVNVariable("gameData" + content.Value, 1, false, false, GameUtility::OperatorType::Set);
  }
  if (AchievementManager::CheckAchievementDaredevil() || AchievementManager::CheckAchievementQTE()) {
    PlayAchievementSound();
  }
  if (!isFromLoading) {
    m_tempChoiceCache.Set(content.vnidx, result);
    engine().usageEvents().Report("quicktime end result",
                                  {{"name", content.Value}, {"result", std::to_string(result)}});
  }
  if (doCompleteTask) Complete({true, "quicktime"});
}

}  // namespace hm
