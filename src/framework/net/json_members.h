// Forgiving reads of JSON that came over the network: a member that is missing or of another type reads as
// empty.
#pragma once

#include <cstdint>

#include "framework/services/json.h"

namespace hm::inline KorvBase {

// Null for a text that is not JSON.
Json ParseJsonOrNull(std::string_view text);

const Json& Member(const Json& object, std::string_view name);
std::string TextMember(const Json& object, std::string_view name);
// A number, cut to a whole one, or a text of digits.
std::optional<int64_t> IntegerMember(const Json& object, std::string_view name);

}  // namespace hm::inline KorvBase
