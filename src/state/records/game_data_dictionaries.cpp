// GameData as the dictionaries of its three files. The keys and their order are the file format.
#include "engine/platform/platform.h"
#include "framework/persistence/map_json.h"
#include "framework/services/runtime.h"
#include "state/records/game_data.h"

namespace hm {
namespace {

// ToDict and ReadGameData both walk this table, so the two directions cannot drift apart. Changing
// a key here means that the value in files already written is no longer found.
constexpr std::pair<const char*, std::string RegisterResponse::*> kAccountKeys[] = {
    {"playerKey", &RegisterResponse::player_key},
    {"shivy", &RegisterResponse::iv_key},
    {"sugar", &RegisterResponse::encrypt_key},
    {"refresh_token", &RegisterResponse::refresh_token},
};

// Room for both keys from the start: an object that grows copies all that it holds.
Json WithSaveVersion(const char* key, Json value) {
  Json::object_t dict;
  dict.reserve(2);
  dict.emplace_back(key, std::move(value));
  dict.emplace_back("saveVersion", GameData::CurrentSaveVersion());
  return Json(std::move(dict));
}

}  // namespace

Json GameData::ToDict() const {
  Json dict{{"gimmicksData", MapToJson(m_gimmicksData)},
            {"achivementsData", MapToJson(m_achivementsData)},
            {"branchingTreeData", UnlockSetsToJson(m_branchingTreeData)},
            {"galleryData", MapToJson(m_galleryData)},
            {"endingData", MapToJson(m_endingData)},
            {"game_vn_variables", MapToJson(m_variables)},
            {"QTEData", MapToJson(m_qteData)}};
  for (const auto& [key, value] : kAccountKeys) {
    // An empty value gets no key at all, so a file written before the registration carries none of
    // the account's keys.
    if (!(m_account.*value).empty()) dict[key] = m_account.*value;
  }
  dict["dlcVersionsData"] = DlcVersionsData.ToDict();
  // This is the running device's id, not m_writerUuid, which keeps the id found in the file that
  // was loaded.
  dict["uuid"] = Runtime::GetPlatform().Device().uniqueId;
  // The flag is the string "true" or null, never a JSON boolean. ReadGameData only asks whether
  // the string is empty, so even "false" would read as set.
  dict["isNewResourcePendingDownload"] = m_isNewResourcePendingDownload ? Json("true") : Json();
  dict["saveVersion"] = CurrentSaveVersion();
  return dict;
}

Json GameData::ToDictSaves() const { return WithSaveVersion("saveData", MapToJson(m_saveData)); }

Json GameData::ToDictRead() const {
  return WithSaveVersion("readTextData", UnlockSetsToJson(m_readTextData));
}

void GameData::ReadGameData(const DictionaryExtended& info) {
  // A missing key is handed on as null, which the readers turn into an empty map. Reading
  // therefore replaces what the record held before, rather than merging with it.
  const auto read = [&](const char* key, auto fromJson) {
    const Json* value = info.Find(key);
    return fromJson(value ? *value : Json(), key);
  };
  // Fetched as plain Json so that a version of another type ends as an empty string instead of
  // raising InvalidCastError.
  const Json version = info.Get<Json>("saveVersion");
  m_saveVersion = version.is_string() ? version.get<std::string>() : "";
  m_gimmicksData = read("gimmicksData", UnlockSetFromJson);
  m_achivementsData = read("achivementsData", UnlockSetFromJson);
  m_branchingTreeData = read("branchingTreeData", UnlockSetsFromJson);
  m_galleryData = read("galleryData", UnlockSetFromJson);
  m_endingData = read("endingData", UnlockSetFromJson);
  m_variables = read("game_vn_variables", VariablesFromJson);
  m_qteData = read("QTEData", UnlockSetFromJson);
  for (const auto& [key, value] : kAccountKeys) m_account.*value = info.Get<std::string>(key);
  DlcVersionsData.FromDict(info.Get<DictionaryExtended>("dlcVersionsData"));
  m_writerUuid = info.Get<std::string>("uuid");
  m_isNewResourcePendingDownload = !info.Get<std::string>("isNewResourcePendingDownload").empty();
}

// The order matters: ReadGameData assigns the account anew, so a newer refresh token put in place
// by Adopt beforehand would be lost.
void GameData::FromDictGameData(const DictionaryExtended& info) {
  ReadGameData(info);
  Adopt();
}

void GameData::FromDictSaves(const DictionaryExtended& info) {
  m_saveData = GetMap(info, "saveData", [](const Json& label) {
    return DictionaryExtended::As<std::string>(label, "saveData");
  });
}

void GameData::FromDictReadData(const DictionaryExtended& info) {
  const Json* read = info.Find("readTextData");
  m_readTextData = UnlockSetsFromJson(read ? *read : Json(), "readTextData");
}

// All three parts come from the same dictionary, which works because their keys do not overlap.
// Adopt is left out, so that reading a record has no effect outside it.
void GameData::FromDict(const DictionaryExtended& info) {
  ReadGameData(info);
  FromDictSaves(info);
  FromDictReadData(info);
}

}  // namespace hm
