/*
 * Looks up the range listed for an option's key, then clamps the stored decimal to it. A key with
 * no range throws std::logic_error before the preferences are read.
 */
#include "framework/services/option_values.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/io/preferences.h"
#include "framework/services/game_constants.h"

namespace hm::inline KorvBase {
namespace {

struct Range {
  std::string_view name;  // A name ending in "_" covers every name that it begins.
  float least, most;
};

// As the options screen's controls have them.
constexpr Range kRanges[] = {
    {"TextSpeed", 0, 1},     {"TextSpeedValue", 0, kSlowestTypingStep},
    {"AutoPlaySpeed", 0, 1}, {"AutoPlaySpeedValue", 0, kSlowestTypingStep},
    {"BGMVolume", 0, 1},     {"SoundVolume", 0, 1},
    {"VolumeName_", 0, 1},
};

const Range& RangeOf(std::string_view key) {
  const std::string_view prefix = GameConstants::PLAYER_PREFS_VERSION;
  // "v5VolumeName_Luke" becomes "VolumeName_Luke", which matches the "VolumeName_" entry by its
  // beginning. A key without the prefix is matched as it stands.
  const std::string_view name = key.substr(key.starts_with(prefix) ? prefix.size() : 0);
  for (const Range& range : kRanges) {
    if (name == range.name || (range.name.ends_with('_') && name.starts_with(range.name))) return range;
  }
  throw std::logic_error(std::string(key) + " is not the key of an option's slider");
}

}  // namespace

float OptionValue(const Preferences& prefs, std::string_view key, float fallback) {
  const Range& range = RangeOf(key);
  // The fallback is clamped too, so a default outside the range is never returned.
  return std::clamp(prefs.GetFloat(key, fallback), range.least, range.most);
}

}  // namespace hm::inline KorvBase
