// The rules by which a script branches, apart from the engine that plays it.
#pragma once

#include <span>
#include <string>

#include "state/data/vn_stage_data.h"

namespace hm {

// Terms joined by "&", or else by "|". Nothing groups.
bool ConditionHolds(const std::string& condition);

// For the `condition` or `else` at `position`: the position just before the `else` or `conditionend` that
// ends its branch, or that of the stage's last command when none comes before it.
size_t EndOfBranch(std::span<const VNItem> items, size_t position);

// The `choice` commands that follow the `question` at `position`. A stage's last command is never one.
std::span<const VNItem> ChoicesOf(std::span<const VNItem> items, size_t position);

}  // namespace hm
