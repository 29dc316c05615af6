// Conversions between an OrderedMap and a JSON object, for the sources of records.
#pragma once

#include <nlohmann/json.hpp>

#include "framework/persistence/ordered_map.h"
#include "framework/services/dictionary_extended.h"

namespace hm::inline KorvBase {

template <class Value, class Write = std::identity>
Json MapToJson(const TextMap<Value>& map, Write write = {}) {
  // Appending skips the search for an equal key, which would make a large object quadratic.
  Json::object_t members;
  members.reserve(map.size());
  for (const auto& [key, value] : map) members.emplace_back(key, write(value));
  return Json(std::move(members));
}

// Null gives an empty map; any other value but an object raises InvalidCastError under `name`.
template <class Read>
auto MapFromJson(const Json& object, std::string_view name, Read read) {
  TextMap<decltype(read(object))> map;
  if (!object.is_object()) {
    DictionaryExtended::As<DictionaryExtended>(object, name);
    return map;
  }
  const auto& members = object.get_ref<const Json::object_t&>();
  map.reserve(members.size());
  for (const auto& [key, value] : members) map[key] = read(value);
  return map;
}

template <class Read>
auto GetMap(const DictionaryExtended& info, std::string_view name, Read read) {
  const Json* value = info.Find(name);
  return MapFromJson(value ? *value : Json(), name, read);
}

}  // namespace hm::inline KorvBase
