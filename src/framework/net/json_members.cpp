/*
 * Reads members of untrusted JSON without throwing: the typed readers go through Member, which
 * answers a shared null for whatever is absent.
 */
#include "framework/net/json_members.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace hm::inline KorvBase {

Json ParseJsonOrNull(std::string_view text) { return ParseJson(text).value_or(Json()); }

// The reference points into `object` or to the static null, so `object` must outlive it.
const Json& Member(const Json& object, std::string_view name) {
  static const Json kNull;
  const auto found = object.find(name);
  return found == object.end() ? kNull : *found;
}

std::string TextMember(const Json& object, std::string_view name) {
  const Json& value = Member(object, name);
  return value.is_string() ? value.get<std::string>() : "";
}

std::optional<int64_t> IntegerMember(const Json& object, std::string_view name) {
  const Json& value = Member(object, name);
  // Values from 2^63 on do not fit and give nothing; -3.7 gives -3.
  if (value.is_number())
    return std::abs(value.get<double>()) < 0x1p63 ? std::optional(value.get<int64_t>()) : std::nullopt;
  const std::string text = TextMember(object, name);
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be a number: "12" gives 12, while "12a" and an empty text give nothing.
  return error == std::errc() && *end == '\0' ? std::optional(number) : std::nullopt;
}

}  // namespace hm::inline KorvBase
