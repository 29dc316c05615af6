/*
 * Converts the shared maps to and from JSON, replacing unusable marks and numbers with false or 0
 * instead of rejecting the file.
 */
#include "state/records/record_values.h"

#include "framework/persistence/map_json.h"

namespace hm {

Json UnlockSetsToJson(const UnlockSets& sets) {
  return MapToJson(sets, [](const UnlockSet& set) { return MapToJson(set); });
}

UnlockSet UnlockSetFromJson(const Json& value, std::string_view name) {
  // An id whose mark is not true stays in the set with false, so Contains still finds it.
  return MapFromJson(value, name, [](const Json& mark) { return mark == true; });
}

UnlockSets UnlockSetsFromJson(const Json& value, std::string_view name) {
  return MapFromJson(value, name, [name](const Json& set) { return UnlockSetFromJson(set, name); });
}

StoryVariables VariablesFromJson(const Json& value, std::string_view name) {
  return MapFromJson(value, name, [](const Json& number) {
    // The range is checked in 64 bits before narrowing: 3000000000 reads as 0, not as a negative
    // number.
    const bool fits = number.is_number_integer() && std::in_range<int32_t>(number.get<int64_t>());
    return fits ? number.get<int32_t>() : 0;
  });
}

}  // namespace hm
