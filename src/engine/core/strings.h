// Splitting, trimming and number parsing that behave alike in every locale.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

std::string_view Trim(std::string_view text);

// Every piece between separators, empty ones too: an empty text is one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);

// The runs of characters between white space.
std::vector<std::string_view> Words(std::string_view text);

std::string ToLowerAscii(std::string_view text);

// A decimal number with an optional sign and surrounding blanks; nothing for any other text.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

// Lets an unordered map with string keys be searched by string_view, together with std::equal_to<>.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace hm
