#include "framework/services/json.h"

#include <nlohmann/json.hpp>

namespace hm::inline KorvBase {
namespace {

// Copying and printing a value recurse, so depth is refused before there is a value.
bool TooDeep(std::string_view text) {
  constexpr int kDeepest = 64;
  int depth = 0;
  bool inText = false;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      inText = !inText;
    } else if (inText) {
      at += c == '\\';
    } else if (c == '{' || c == '[') {
      if (++depth > kDeepest) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text) {
  if (TooDeep(text)) return std::nullopt;
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return std::optional<Json>(std::in_place, std::move(value));
}

std::string ToJsonText(const Json& value) {
  return value.dump(-1, ' ', true, Json::error_handler_t::replace);
}

}  // namespace hm::inline KorvBase
