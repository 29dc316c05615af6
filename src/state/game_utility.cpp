/*
 * Reaches the loaded records, groups tasks to run in parallel, and evaluates the conditions and
 * assignments written on story variables. Both kinds of expression are cut by SplitAtOperator and
 * then read or change variables of the current GamePlayer, so GameLoader must have loaded a player
 * first.
 */
#include "state/game_utility.h"

#include "framework/services/d.h"
#include "framework/tasks/composites.h"

namespace hm::GameUtility {
namespace {

constexpr std::string_view kComparisons = "=><";
// The order is part of the meaning: getOperatorType casts the position plus one to OperatorType,
// so '+' gives 2. Reordering this string means reordering the enumeration too.
constexpr std::string_view kAssignments = "=+-";

struct Expression {
  std::string name;
  char symbol;
  std::string operand;
};

std::optional<Expression> SplitAtOperator(std::string_view written, std::string_view symbols) {
  std::string text(written);
  std::erase(text, ' ');
  // The cut is at the first operator, and later ones stay in the operand: "trust = -1" becomes
  // "trust=-1", then "trust", '=' and "-1". A variable name therefore cannot contain an operator
  // character.
  const size_t at = text.find_first_of(symbols);
  if (text.empty() || at == 0) {
    D::Error("NO VARIABLE NAME IN CONDITION!");
  } else if (at == text.npos) {
    D::Error("NO VALID OPERATOR FOUND!");
  } else {
    return Expression{text.substr(0, at), text[at], text.substr(at + 1)};
  }
  return std::nullopt;
}

template <class Record>
Record& Loaded(Record* record) {
  if (!record) throw std::logic_error("The game's state was asked for before GameLoader loaded it");
  return *record;
}

}  // namespace

GameData& GetGameData() { return Loaded(GetGameStateManager().GetGameData()); }
GamePlayer& GetGamePlayer() { return Loaded(GetGameStateManager().GetGamePlayer()); }

std::vector<TaskPtr> generateParallelTaskList(Component* host, std::span<const TaskPtr> taskList,
                                              int32_t parallelTaskCnt) {
  std::vector<TaskPtr> groups;
  std::shared_ptr<ParallelTasks> group;
  for (const TaskPtr& task : taskList) {
    // A group is opened only when a task needs it, so no group is empty and no tasks give no
    // groups. Five tasks with a count of 2 make groups of 2, 2 and 1.
    if (!group || (parallelTaskCnt > 0 && group->taskCnt() == parallelTaskCnt)) {
      groups.push_back(group = std::make_shared<ParallelTasks>(host));
    }
    group->addTask(task);
  }
  return groups;
}

int32_t getCharOperatorValue(char currentChar) {
  const size_t code = kComparisons.find(currentChar);
  return code == kComparisons.npos ? -1 : static_cast<int32_t>(code);
}

OperatorType getOperatorType(char currentChar) {
  const size_t index = kAssignments.find(currentChar);
  return index == kAssignments.npos ? OperatorType::NotOperator : static_cast<OperatorType>(index + 1);
}

bool parseAndCheckCondition(std::string_view conditionString) {
  const std::optional<Expression> term = SplitAtOperator(conditionString, kComparisons);
  if (!term) return false;
  if (term->operand.empty()) {
    D::Error("NO OPERATOR VALUE IN CONDITION!");
    return false;
  }
  const GamePlayer& player = GetGamePlayer();
  // A number wins over a variable: an operand that parses as an integer is never looked up by
  // name.
  std::optional<int32_t> right = ParseInt(term->operand);
  if (!right) {
    D::Log("Operator Value not Int, Proceed to checking as variable: " + term->operand);
    right = player.getPlayerVNVariable(term->operand);
  }
  const int32_t left = player.getPlayerVNVariable(term->name);
  if (term->symbol == '=') return left == *right;
  // SplitAtOperator returns only symbols from kComparisons, so what is neither '=' nor '>' here is
  // '<'.
  return term->symbol == '>' ? left > *right : left < *right;
}

void ParseAndSetValues(std::span<const std::string> values, bool isFromLoading) {
  for (const std::string& text : values) {
    const std::optional<Expression> assignment = SplitAtOperator(text, kAssignments);
    // Assignments before the malformed one stay applied: "a+1", "b*2", "c=3" changes a and leaves
    // c alone.
    if (!assignment) return;
    const std::optional<int32_t> operand = ParseInt(assignment->operand);
    if (!operand) {
      D::Error("OPERATOR VALUE IS INVALID NUMBER!");
      return;
    }
    GetGamePlayer().AssignVNVariable(assignment->name, getOperatorType(assignment->symbol), *operand,
                                     isFromLoading);
  }
}

}  // namespace hm::GameUtility
