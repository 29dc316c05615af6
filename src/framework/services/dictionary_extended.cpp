/*
 * Reads typed values out of a JSON object in two ways. The strict reader goes from Find to As,
 * which throws unless the stored kind suits the wanted one. The converting reader looks a name up
 * in the same kind of map but passes plain values through Converted, and uses As only for nested
 * maps and raw JSON. In both, a missing or null value gives T{} and an unusable one ends in
 * Refuse.
 */
#include "framework/services/dictionary_extended.h"

#include <charconv>
#include <cmath>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace hm::inline KorvBase {
namespace {

// Non-negative numbers are parsed as unsigned, so they are compared as uint64_t: 3000000000 fits
// int64_t but not int32_t, and 2^63 fits neither instead of wrapping to a negative. A decimal
// never fits, not even 5.0.
template <class Integer>
bool Fits(const Json& value) {
  if (value.is_number_unsigned()) return std::in_range<Integer>(value.get<uint64_t>());
  return value.is_number_integer() && std::in_range<Integer>(value.get<int64_t>());
}

// The narrowest name wins, so the order of the tests matters: 5 is Int32, 3000000000 is Int64, and
// an integer too large for both is called Double. Null would come out as Dictionary, but both
// readers return before naming one.
std::string_view TypeName(const Json& value) {
  if (value.is_boolean()) return "Boolean";
  if (Fits<int32_t>(value)) return "Int32";
  if (Fits<int64_t>(value)) return "Int64";
  if (value.is_number()) return "Double";
  if (value.is_string()) return "String";
  return value.is_array() ? "List" : "Dictionary";
}

[[noreturn]] void Refuse(const Json& value, std::string_view name, std::string_view wanted) {
  throw InvalidCastError(
      fmt::format("{}: trying to cast <size=11><b>{} into {} </b></size>", name, TypeName(value), wanted));
}

void Expect(bool matches, const Json& value, std::string_view name, std::string_view wanted) {
  if (!matches) Refuse(value, name, wanted);
}

template <class T>
constexpr std::string_view NameOf() {
  if constexpr (std::is_same_v<T, bool>) return "Boolean";
  if constexpr (std::is_same_v<T, int32_t>) return "Int32";
  if constexpr (std::is_same_v<T, int64_t>) return "Int64";
  if constexpr (std::is_same_v<T, double>) return "Double";
  return "String";
}

// The whole of `text`, but for blanks around it, as a number; none when it spells none.
template <class Number>
std::optional<Number> Parse(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must use up the text, so "12abc" gives none, as does "1.5" read as an integer or a
  // value out of range.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return number;
}

// A number that a double holds, or that a text spells, as Integer when it fits.
template <class Integer>
std::optional<Integer> ToInteger(const Json& value) {
  if (Fits<Integer>(value)) return value.get<Integer>();
  if (value.is_number_float()) {
    const double rounded = std::nearbyint(value.get<double>());
    // 2^31 for a 4-byte Integer, 2^63 for an 8-byte one. The upper bound is exclusive because a
    // double cannot hold 2^63 - 1. NaN fails both comparisons, so the cast below never sees a
    // value it cannot represent.
    constexpr double kLimit = 0x1p31 * (sizeof(Integer) == 4 ? 1 : 0x1p32);
    if (rounded >= -kLimit && rounded < kLimit) return static_cast<Integer>(rounded);
  }
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  // Text is not rounded as a decimal is: the number 2.6 gives 3, but the text "2.6" gives none.
  if (value.is_string()) return Parse<Integer>(value.get_ref<const std::string&>());
  return std::nullopt;
}

// `lower` must already be in lower case; only ASCII letters of `text` are folded.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

template <class T>
std::optional<T> Converted(const Json& value) {
  if constexpr (std::is_same_v<T, bool>) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) {
      // Only the two words count, without blanks around them: "1" and " true" are both refused.
      const auto& text = value.get_ref<const std::string&>();
      if (EqualsIgnoringCase(text, "true")) return true;
      if (EqualsIgnoringCase(text, "false")) return false;
    }
    return std::nullopt;
  } else if constexpr (std::is_integral_v<T>) {
    return ToInteger<T>(value);
  } else if constexpr (std::is_same_v<T, double>) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
    if (value.is_string()) return Parse<double>(value.get_ref<const std::string&>());
    return std::nullopt;
  } else {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number_float()) return fmt::format("{}", value.get<double>());
    // Decimals were taken above, so only integers get here and dump gives their plain digits.
    if (value.is_number()) return value.dump();
    return std::nullopt;
  }
}

}  // namespace

// A null leaves m_info empty, which makes the reader false and every lookup a miss.
DictionaryExtended::DictionaryExtended(Json map) {
  if (!map.is_null()) m_info = std::make_shared<const Json>(std::move(map));
}

// The pointer leads into the shared map, so it is good only while some reader still holds that
// map.
const Json* DictionaryExtended::Find(std::string_view name) const {
  if (!m_info) return nullptr;
  const auto found = m_info->find(name);
  return found == m_info->end() || found->is_null() ? nullptr : &*found;
}

template <class T>
T DictionaryExtended::As(const Json& value, std::string_view name) {
  // Find already drops nulls, so this serves direct callers and list elements: a null in a list
  // becomes T{} and keeps its position.
  if (value.is_null()) return T();
  if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, DictionaryExtended>) {
    Expect(value.is_object(), value, name, "Dictionary");
    // Copies the nested map, so the new reader does not depend on the outer one's lifetime.
    return DictionaryExtended(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    Expect(value.is_boolean(), value, name, "Boolean");
    return value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    Expect(Fits<T>(value), value, name, sizeof(T) == 4 ? "Int32" : "Int64");
    return value.get<T>();
  } else if constexpr (std::is_same_v<T, double>) {
    // Integers pass too: a stored 1 reads as 1.0, while a stored 1.0 is refused as an Int32.
    Expect(value.is_number(), value, name, "Double");
    return value.get<double>();
  } else {
    Expect(value.is_string(), value, name, "String");
    return value.get<std::string>();
  }
}

template <class T>
T DictionaryExtended::Get(std::string_view name) const {
  const Json* value = Find(name);
  return value ? As<T>(*value, name) : T();
}

template <class T>
std::vector<T> DictionaryExtended::GetList(std::string_view name) const {
  std::vector<T> list;
  if (const Json* value = Find(name)) {
    Expect(value->is_array(), *value, name, "List");
    // One element of the wrong type fails the whole list, and the message carries the list's name,
    // not the position.
    for (const Json& element : *value) list.push_back(As<T>(element, name));
  }
  return list;
}

template <class T>
T SerializationInfoExtended::Get(std::string_view name) const {
  const Json* record = GetSerializationInfo();
  // Without a record the iterator is only a placeholder; the next line tests `record` first and
  // never compares it.
  const auto found = record ? record->find(name) : Json::const_iterator();
  if (!record || found == record->end() || found->is_null()) return T();
  // As does not convert, and the DictionaryExtended it returns is strict, so conversion stops at
  // this record's own values.
  if constexpr (std::is_same_v<T, Json> || std::is_same_v<T, DictionaryExtended>) {
    return As<T>(*found, name);
  } else {
    using Value = std::conditional_t<std::is_same_v<T, std::optional<std::string>>, std::string, T>;
    // NOLINTNEXTLINE(bugprone-optional-value-conversion): T may itself be an optional text.
    if (std::optional<Value> value = Converted<Value>(*found)) return std::move(*value);
    Refuse(*found, name, NameOf<Value>());
  }
}

// The templates are defined only in this file, so a T not listed below compiles in a caller but
// fails to link.
#define HM_READABLE(T)                                                            \
  template T DictionaryExtended::As<T>(const Json&, std::string_view);            \
  template T DictionaryExtended::Get<T>(std::string_view) const;                  \
  template std::vector<T> DictionaryExtended::GetList<T>(std::string_view) const; \
  template T SerializationInfoExtended::Get<T>(std::string_view) const

HM_READABLE(bool);
HM_READABLE(int32_t);
HM_READABLE(int64_t);
HM_READABLE(double);
HM_READABLE(std::string);
HM_READABLE(std::optional<std::string>);
HM_READABLE(DictionaryExtended);
HM_READABLE(Json);

}  // namespace hm::inline KorvBase
