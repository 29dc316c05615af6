// Colours, query strings and relative times.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace hm::inline KorvBase::Utilities {

constexpr std::array<int32_t, 3> GetRGB(int32_t colorInHex) {
  return {colorInHex >> 16 & 0xFF, colorInHex >> 8 & 0xFF, colorInHex & 0xFF};
}

constexpr bool IsFXSupported() { return false; }

// A part without "=" is left out.
std::map<std::string, std::string> GetDictionaryFromQueryString(std::string_view sParams);

// "5 minutes ago"; with `isExpiredTime` the time still to go, "1 day later"; beyond six months the date.
std::string FormattedTimeSince(int64_t timestamp, bool isExpiredTime);

}  // namespace hm::inline KorvBase::Utilities
