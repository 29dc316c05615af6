/*
 * Reads and writes a metadata object's id and its optional two-level asset map, and looks assets
 * up by outer and inner key. Each lookup builds on the one before it, so a missing level ends as
 * null, or as 0 for a version.
 */
#include "framework/persistence/meta_table.h"

namespace hm::inline KorvBase {
namespace {

// Lets asset values be numbers as well as strings: 3 is held as "3", which GetAssetVersionForKey
// can parse.
std::string TextOf(const Json& value) {
  return value.is_string() ? value.get<std::string>() : ToJsonText(value);
}

}  // namespace

Json MBaseObject::ToDict() const {
  Json dict{{"_id", m_id}};
  if (m_assets) dict["_assets"] = MapToJson(*m_assets, [](const auto& names) { return MapToJson(names); });
  return dict;
}

void MBaseObject::FromDict(const DictionaryExtended& info) {
  const Json id = info.Get<Json>("_id");
  // The id may arrive as a number or as text; text that does not start with a number makes
  // std::stoll throw.
  m_id = static_cast<uint32_t>(id.is_string() ? std::stoll(TextOf(id)) : info.Get<int64_t>("_id"));
  const auto assets = info.Get<DictionaryExtended>("_assets");
  // Without assets in the input, those already held stay as they are.
  if (!assets) return;
  m_assets.emplace();
  for (const auto& [key, names] : assets.GetDictionaryInfo()->items()) {
    // Entries that are not objects are dropped, so ToDict does not write them back.
    if (names.is_object()) (*m_assets)[key] = MapFromJson(names, key, TextOf);
  }
}

const TextMap<std::string>* MBaseObject::GetDictionaryForKey(std::string_view key) const {
  return m_assets ? m_assets->Find(key) : nullptr;
}

const std::string* MBaseObject::GetAssetNameForKey(std::string_view key, std::string_view innerKey) const {
  const TextMap<std::string>* names = GetDictionaryForKey(key);
  return names ? names->Find(innerKey) : nullptr;
}

int32_t MBaseObject::GetAssetVersionForKey(std::string_view key, std::string_view deviceKey) const {
  const std::string* version = GetAssetNameForKey(key, deviceKey);
  // A result of 0 can mean a missing version, an unreadable one or a real 0.
  return version ? ParseInt(*version).value_or(0) : 0;
}

}  // namespace hm::inline KorvBase
