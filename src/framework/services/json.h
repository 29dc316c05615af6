// JSON as the game reads and writes it: objects keep the order of their keys. Include <nlohmann/json.hpp> as
// well to work with a value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace hm::inline KorvBase {

using Json = nlohmann::ordered_json;

// Nothing for a text that is not JSON, or is nested deeper than any file or reply of ours.
std::optional<Json> ParseJson(std::string_view text);

// Compact, with every character outside printable ASCII escaped.
std::string ToJsonText(const Json& value);

}  // namespace hm::inline KorvBase
