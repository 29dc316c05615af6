// Where the story reads and writes its variables: conditions, assignments, answers and minigame results.

#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/io/usage_events.h"
#include "framework/services/d.h"
#include "framework/services/game_constants.h"
#include "state/game_utility.h"
#include "story/achievement_manager.h"
#include "story/engine/story_logic.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {

// Each condition adds a level, whether it holds or not, so the depth stays in step with the
// nesting. A false one inside a true one leaves {true, false} and logs "False 2".
void VNManager::handleCondition(const std::string& conditionString) {
  const bool holds = ConditionHolds(conditionString);
  m_conditionLevels.push_back(holds);
  D::Log(fmt::format("{} {}", holds ? "True" : "False", m_conditionLevels.size()));
  if (!holds) handleConditionSkip();
}

void VNManager::handleConditionSkip() {
  m_currentStageIndex = EndOfBranch(m_currentStageData->items, m_currentStageIndex);
}

void VNManager::QuestionChoose(int32_t choiceIndex, const VNQuestion& question, bool isFromLoading) {
  if (Stopped()) return;
  // With three choices, 0 to 2 have consequences. Any other number applies none, yet outside a
  // replay it is still recorded and completes the question.
  if (choiceIndex >= 0 && choiceIndex < question.getChoiceAmount()) {
    GameUtility::ParseAndSetValues(question.choices[choiceIndex].consequences, isFromLoading);
  }
  m_currentAction = VNActions::none;
  // In a replay the answer comes from the save, so it is neither recorded nor reported again, and
  // the caller moves on without a completion.
  if (isFromLoading) return;

  m_tempChoiceCache.Set(question.vnidx, choiceIndex);
  engine().usageEvents().Report("choice", {{"chapter", std::to_string(m_currentChapter)},
                                           {"questionidx", std::to_string(question.vnidx)},
                                           {"choice", std::to_string(choiceIndex)}});
  Complete({true, "questiondone"});
}

void VNManager::SkipQuickTime() { m_uiManager->SkipQuickTime(); }

// Stores the result as a number in the command's variable1, in a replay too. Recording it under
// vnidx is what lets a later replay find it; reporting is for live play only.
void VNManager::QuicktimeResolve(QuicktimeStatus status, const VNItem& content, bool isFromLoading,
                                 bool doCompleteTask) {
  if (Stopped()) return;
  const auto result = static_cast<int32_t>(status);
  GamePlayer& player = GameUtility::GetGamePlayer();
  player.setPlayerVNVariable(content.variable1, result, false, isFromLoading, GameUtility::OperatorType::Set);

  // A replayed result says nothing about the difficulty that is set now.
  if (!isFromLoading && status == QuicktimeStatus::Completed &&
      engine().prefs().GetInt(PrefKey("QuickTimeDifficulty")) == 1) {
    // For a minigame whose Value is "Chase" this sets "gameDataChase".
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
  // A caller that passes false gets the result stored but has to move the story on itself.
  if (doCompleteTask) Complete({true, "quicktime"});
}

}  // namespace hm
