#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/strings.h"
#include "engine/text/unicode.h"
#include "framework/crypto/encodings.h"
#include "framework/services/d.h"
#include "framework/utilities/korv_base_utilities.h"

namespace hm::inline KorvBase::KorvBaseUtilities {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsLetterDigitOr(char32_t c, std::string_view others) {
  const auto ascii = static_cast<char>(c);
  return c < 0x80 && (IsLetter(ascii) || (c >= '0' && c <= '9') || others.find(ascii) != others.npos);
}

// Whether `text` is runs of letters, digits and `others`, with single separators between them.
bool IsRuns(std::string_view text, char separator, std::string_view others) {
  return std::ranges::all_of(Split(text, separator), [&](const std::string& run) {
    return !run.empty() &&
           std::ranges::all_of(run, [&](unsigned char c) { return IsLetterDigitOr(c, others); });
  });
}

std::string EscapedUtf16(char32_t c) {
  const auto code = static_cast<uint32_t>(c);
  if (code < 0x10000) return fmt::format("%{:02X}", code);
  return fmt::format("%{:X}%{:X}", 0xD800 + ((code - 0x10000) >> 10), 0xDC00 + (code & 0x3FF));
}

}  // namespace

std::string EncodeBytesToBase64(std::string_view bytes) { return EncodeBase64(bytes); }

std::optional<std::string> DecodeBase64String(std::string_view toDecode) {
  auto bytes = DecodeBase64(toDecode);
  if (!bytes) D::Error("trying to convert invalid base 64 string!");
  return bytes;
}

std::string EscapeQueryStringFromDictionary(const Json& paramsDict) {
  std::string query;
  for (const auto& [key, value] : paramsDict.items()) {
    if (!query.empty()) query += '&';
    query += key + '=' + (value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump());
  }
  return query;
}

bool IsValidEmail(std::string_view emailaddress) {
  const auto halves = Split(emailaddress, '@');
  if (halves.size() != 2 || !IsRuns(halves[0], '.', "-!#$%&'*+/=?^_{|}~")) return false;
  const auto labels = Split(halves[1], '.');
  return labels.size() > 1 && std::ranges::all_of(labels, [](const std::string& label) {
           return IsRuns(label, '-', "") && IsLetter(label.front());
         });
}

std::string URLEncodedString(std::string_view content) {
  std::string encoded;
  for (size_t at = 0; at < content.size(); ++at) {
    const bool continuation = (content[at] & 0xC0) == 0x80;
    if (content.substr(at).starts_with("\r\n")) {
      ++at;
    } else if (!continuation) {
      const char32_t c = CodePointAt(content, at);
      encoded += IsLetterDigitOr(c, "-_.~=") ? std::string(1, content[at]) : EscapedUtf16(c);
    }
  }
  return encoded;
}

std::string UppercaseFirst(std::string_view str) {
  const std::string_view text = Trim(str);
  const std::string_view first = FirstCharacters(text, 1);
  return ToUpper(first) + ToLower(text.substr(first.size()));
}

std::string UppercaseWord(std::string_view str) {
  // A plain prefix test, so "a" covers "are" as well.
  static constexpr std::string_view kSmallWords[] = {"a", "of", "is", "was", "were"};
  std::string title;
  std::string rest(Trim(str));
  while (rest.find(' ') != rest.npos) {
    if (std::ranges::none_of(kSmallWords, [&](std::string_view word) { return rest.starts_with(word); })) {
      rest = UppercaseFirst(rest);
    }
    const size_t wordEnd = rest.find(' ') + 1;
    title += rest.substr(0, wordEnd);
    rest.erase(0, wordEnd);
  }
  return title + UppercaseFirst(rest);
}

}  // namespace hm::inline KorvBase::KorvBaseUtilities
