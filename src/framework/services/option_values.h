// The stored decimals behind the options' sliders, read within the range of their control. A value from
// outside it, which only a damaged or edited file holds, reads as the nearest value inside, so that no such
// file stops the typing or deafens the game.
#pragma once

#include <string_view>

namespace hm {

class Preferences;

inline namespace KorvBase {

// Seconds for each step of the typing at the slowest text speed.
inline constexpr float kSlowestTypingStep = 0.02f;

// `key` is one of the options' stored keys ("v5TextSpeed", "v5VolumeName_Luke"); `fallback` is for a missing
// key.
float OptionValue(const Preferences& prefs, std::string_view key, float fallback = 0);

}  // namespace KorvBase
}  // namespace hm
