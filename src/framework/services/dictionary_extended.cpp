#include "framework/services/dictionary_extended.h"

#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace hm::inline KorvBase {
namespace {

template <class Integer>
bool Fits(const Json& value) {
  if (value.is_number_unsigned()) return std::in_range<Integer>(value.get<uint64_t>());
  return value.is_number_integer() && std::in_range<Integer>(value.get<int64_t>());
}

std::string_view TypeName(const Json& value) {
  if (value.is_boolean()) return "Boolean";
  if (Fits<int32_t>(value)) return "Int32";
  if (Fits<int64_t>(value)) return "Int64";
  if (value.is_number()) return "Double";
  if (value.is_string()) return "String";
  return value.is_array() ? "List" : "Dictionary";
}

void Expect(bool matches, const Json& value, std::string_view name, std::string_view wanted) {
  if (matches) return;
  throw InvalidCastError(
      fmt::format("{}: trying to cast <size=11><b>{} into {} </b></size>", name, TypeName(value), wanted));
}

}  // namespace

DictionaryExtended::DictionaryExtended(Json map) {
  if (!map.is_null()) m_info = std::make_shared<const Json>(std::move(map));
}

const Json* DictionaryExtended::Find(std::string_view name) const {
  if (!m_info) return nullptr;
  const auto found = m_info->find(name);
  return found == m_info->end() || found->is_null() ? nullptr : &*found;
}

template <class T>
T DictionaryExtended::As(const Json& value, std::string_view name) {
  if (value.is_null()) return T();
  if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, DictionaryExtended>) {
    Expect(value.is_object(), value, name, "Dictionary");
    return DictionaryExtended(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    Expect(value.is_boolean(), value, name, "Boolean");
    return value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    Expect(Fits<T>(value), value, name, sizeof(T) == 4 ? "Int32" : "Int64");
    return value.get<T>();
  } else if constexpr (std::is_same_v<T, double>) {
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
    for (const Json& element : *value) list.push_back(As<T>(element, name));
  }
  return list;
}

#define HM_READABLE(T)                                                 \
  template T DictionaryExtended::As<T>(const Json&, std::string_view); \
  template T DictionaryExtended::Get<T>(std::string_view) const;       \
  template std::vector<T> DictionaryExtended::GetList<T>(std::string_view) const

HM_READABLE(bool);
HM_READABLE(int32_t);
HM_READABLE(int64_t);
HM_READABLE(double);
HM_READABLE(std::string);
HM_READABLE(std::optional<std::string>);
HM_READABLE(DictionaryExtended);
HM_READABLE(Json);

}  // namespace hm::inline KorvBase
