// Flag tests, and conversions between an enumeration's members and their texts.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hm::inline KorvBase {

namespace FlagsHelper {

template <class Enum>
constexpr bool IsSet(Enum flags, Enum flag) {
  return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
}

}  // namespace FlagsHelper

// An enumeration takes part through a function `EnumMembers(Enum)` beside it, which answers its members in
// the order of their values.
namespace EnumUtil {

template <class Enum>
struct Member {
  Enum value;
  std::string_view name;
  std::string_view description;

  std::string_view Text() const { return description.empty() ? name : description; }
};

template <class Enum>
std::string stringValueOf(Enum value) {
  for (const Member<Enum>& member : EnumMembers(value)) {
    if (member.value == value) return std::string(member.Text());
  }
  return std::to_string(static_cast<int64_t>(value));
}

template <class Enum>
Enum enumValueOf(std::string_view text) {
  for (const Member<Enum>& member : EnumMembers(Enum{})) {
    if (member.Text() == text) return member.value;
  }
  throw std::invalid_argument("The string is not a description or value of the specified enum.");
}

}  // namespace EnumUtil
}  // namespace hm::inline KorvBase
