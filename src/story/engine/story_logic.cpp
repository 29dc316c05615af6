/*
 * Judges a branch condition and finds, by scanning forward from a position, where a branch or a
 * list of choices ends; moving the position is left to the callers.
 */
#include "story/engine/story_logic.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "state/game_utility.h"

namespace hm {

bool ConditionHolds(const std::string& condition) {
  // The "&" is split first: "a&b|c" becomes "a" and "b|c", and the latter is checked as one term.
  const auto terms = Split(condition, '&');
  if (terms.size() > 1) return std::ranges::all_of(terms, GameUtility::parseAndCheckCondition);
  return std::ranges::any_of(Split(condition, '|'), GameUtility::parseAndCheckCondition);
}

size_t EndOfBranch(std::span<const VNItem> items, size_t position) {
  int depth = 0;
  for (size_t next = position + 1; next + 1 < items.size(); ++next) {
    const VNActions action = items[next].id;
    // Counted only at depth 0, so a nested condition's own else and conditionend are passed over.
    if (depth == 0 && (action == VNActions::else_ || action == VNActions::conditionend)) return next - 1;
    if (action == VNActions::condition) ++depth;
    if (action == VNActions::conditionend) --depth;
  }
  return items.size() - 1;
}

std::span<const VNItem> ChoicesOf(std::span<const VNItem> items, size_t position) {
  size_t end = position + 1;
  while (end + 1 < items.size() && items[end].id == VNActions::choice) ++end;
  return items.subspan(position + 1, end - position - 1);
}

}  // namespace hm
