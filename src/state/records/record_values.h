// The shapes that the game-wide and the slot record share, and their JSON forms.
#pragma once

#include <cstdint>

#include "framework/persistence/ordered_map.h"
#include "framework/services/json.h"

namespace hm {

using UnlockSet = TextMap<bool>;        // What counts is that an id is present.
using UnlockSets = TextMap<UnlockSet>;  // One set for each chapter or stage.
using StoryVariables = TextMap<int32_t>;

Json UnlockSetsToJson(const UnlockSets& sets);

// Null reads as empty; a value of another shape raises InvalidCastError under `name`.
UnlockSet UnlockSetFromJson(const Json& value, std::string_view name);
UnlockSets UnlockSetsFromJson(const Json& value, std::string_view name);
// A variable that is not a 32-bit integer reads as 0.
StoryVariables VariablesFromJson(const Json& value, std::string_view name);

}  // namespace hm
