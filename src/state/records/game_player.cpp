/*
 * Holds one slot's progress between FromDict, which fills it from a save, and ToDict, which first
 * asks a living story engine for its position. Script assignments come in through
 * AssignVNVariable, which works out the new value and hands it to setPlayerVNVariable; that passes
 * game-wide names on to GameData and marks changed relationships. A loading replay has to begin
 * with useCachedVNVariables, so that it repeats the stage's assignments on the values cached
 * earlier. The dictionaries are optionals, read through ToRead and changed through ToChange.
 */
#include "state/records/game_player.h"

#include <fmt/core.h>

#include "engine/io/preferences.h"
#include "framework/persistence/map_json.h"
#include "framework/services/runtime.h"
#include "state/game_utility.h"

namespace hm {
namespace {

using GameUtility::OperatorType;

constexpr int32_t kUndirectedMark = 1, kRiseMark = 2, kFallMark = 3;

bool IsGameWide(std::string_view key) { return key.starts_with("gameData"); }

// Reading must not create the map, or ToDict would begin to write a key that the file lacked. The
// shared empty map is static, so the returned reference stays valid.
template <class Map>
const Map& ToRead(const std::optional<Map>& map) {
  static const Map kEmpty;
  return map ? *map : kEmpty;
}

template <class Map>
Map& ToChange(std::optional<Map>& map) {
  return map ? *map : map.emplace();
}

// Marks 2 and 3 are written as numbers, 1 as true and 0 as false. MarksFromJson reverses this:
// true becomes 1 again, and anything else but 2 and 3 becomes 0.
Json MarkToJson(int32_t mark) {
  return mark == kRiseMark || mark == kFallMark ? Json(mark) : Json(mark != 0);
}

TextMap<int32_t> MarksFromJson(const Json& marks, std::string_view name) {
  return MapFromJson(marks, name, [](const Json& mark) {
    if (mark == kRiseMark || mark == kFallMark) return mark.get<int32_t>();
    return mark == true ? kUndirectedMark : 0;
  });
}

// The story engine resumes from these without looking at them again, so a position of other types makes the
// slot unreadable.
DictionaryExtended PositionFromDict(const DictionaryExtended& info) {
  auto position = info.Get<DictionaryExtended>("player_m_state");
  // The results are dropped; these calls are made for the InvalidCastError that Get raises on a
  // wrong type.
  position.Get<int32_t>("currentChapter");
  position.Get<int32_t>("currentIndexValue");
  position.Get<std::string>("tempChoices");
  return position;
}

TextMap<std::vector<int32_t>> JournalFromJson(const Json& sections, std::string_view name) {
  return MapFromJson(sections, name, [name](const Json& ids) {
    // The bare list is wrapped in a dictionary with one key so that GetList can convert its
    // elements.
    return DictionaryExtended(Json{{name, ids}}).GetList<int32_t>(name);
  });
}

}  // namespace

// Creating the maps empty makes ToDict write their keys from the first save on. The cached
// variables stay absent until cacheVNVariables runs.
void GamePlayer::RunDefaultStateScript() {
  m_unlockedRelationshipChapter = m_unlockedbranchTreeChapter = 1;
  m_variables.emplace();
  m_branchTreeState.emplace();
  m_relationshipNew.emplace();
  m_journalData.emplace();
  m_journalNew.emplace();
}

Json GamePlayer::ToDict() {
  // m_vnManager is a plain pointer and may outlive its component, so m_vnManagerLife has to be
  // tested before it is used. A null position leaves m_state as it was.
  if (const DictionaryExtended position{m_vnManagerLife ? m_vnManager->ToDict() : Json()}) m_state = position;

  Json dict = Player::ToDict();
  if (m_extraInfo) dict["player_extra_info"] = *m_extraInfo.GetDictionaryInfo();
  if (m_variables) dict["player_vn_variables"] = MapToJson(*m_variables);
  if (m_variablesCached) dict["player_vn_variables_cached"] = MapToJson(*m_variablesCached);
  if (m_state) dict["player_m_state"] = *m_state.GetDictionaryInfo();
  if (m_branchTreeState) dict["player_branchtree_state"] = UnlockSetsToJson(*m_branchTreeState);
  if (m_relationshipNew) dict["player_relationship_new"] = MapToJson(*m_relationshipNew, MarkToJson);
  if (m_journalData) dict["player_journal_data"] = MapToJson(*m_journalData);
  if (m_journalNew) dict["player_journal_new"] = MapToJson(*m_journalNew);
  dict["unlockedRelationshipChapter"] = m_unlockedRelationshipChapter;
  dict["unlockedbranchTreeChapter"] = m_unlockedbranchTreeChapter;
  dict["saveVersion"] = GameData::CurrentSaveVersion();
  return dict;
}

void GamePlayer::FromDict(const DictionaryExtended& info) {
  const auto read = [&](const char* key, auto fromJson) {
    const Json* value = info.Find(key);
    // A missing key gives an absent map, not an empty one, so the next ToDict leaves the key out
    // again.
    return value ? std::optional(fromJson(*value, key)) : std::nullopt;
  };
  m_extraInfo = info.Get<DictionaryExtended>("player_extra_info");
  m_variables = read("player_vn_variables", VariablesFromJson);
  m_variablesCached = read("player_vn_variables_cached", VariablesFromJson);
  m_state = PositionFromDict(info);
  m_branchTreeState = read("player_branchtree_state", UnlockSetsFromJson);
  m_relationshipNew = read("player_relationship_new", MarksFromJson);
  m_journalData = read("player_journal_data", JournalFromJson);
  m_journalNew = read("player_journal_new", UnlockSetFromJson);
  m_unlockedRelationshipChapter = info.Get<int32_t>("unlockedRelationshipChapter");
  m_unlockedbranchTreeChapter = info.Get<int32_t>("unlockedbranchTreeChapter");
}

int32_t GamePlayer::getSavedStage() const { return m_state.Get<int32_t>("currentChapter"); }

int32_t GamePlayer::getPlayerVNVariable(std::string_view key) const {
  if (key == "VN_VAR_SKIP_QUICKTIME") {
    return Runtime::GetPreferences().GetInt(PrefKey("SkipQuickTime"));
  }
  return IsGameWide(key) ? GameUtility::GetGameData().getGameVNVariable(key)
                         : ToRead(m_variables).ValueOrDefault(key);
}

void GamePlayer::setPlayerVNVariable(std::string_view key, int32_t value, bool isInit, bool isFromLoading,
                                     OperatorType p_operator) {
  // Game-wide names are stored here too, although getPlayerVNVariable reads them from GameData.
  ToChange(m_variables)[key] = value;
  if (IsGameWide(key)) {
    // From here on the replay may add to this variable, as AssignVNVariable checks.
    if (isFromLoading) m_setByReplay.emplace(key);
    GameUtility::GetGameData().setGameVNVariable(key, value);
    return;
  }
  // Initial values and replayed assignments are no news to the player, so only live changes leave
  // a mark. A plain Set counts as kFallMark, whichever way the value moved.
  if (!isInit && !isFromLoading && GameUtility::GetRelationshipDataVariables().Contains(key)) {
    ToChange(m_relationshipNew)[key] = p_operator == OperatorType::Add ? kRiseMark : kFallMark;
    if (m_vnManagerLife) m_vnManager->NewRelationshipFound();
  }
  IsDirty = true;
}

void GamePlayer::AssignVNVariable(std::string_view key, OperatorType p_operator, int32_t operand,
                                  bool isFromLoading) {
  // Unsigned arithmetic wraps, where signed overflow would be undefined. Subtracting 3 from 10
  // adds 4294967293, which wraps to 7.
  auto value = static_cast<uint32_t>(operand);
  if (p_operator != OperatorType::Set) {
    // Suppose a game-wide variable holds 5 and the replay meets "+1": it stays 5. Had the replay
    // first set it to 0, the name would be in m_setByReplay and the result would be 1.
    if (isFromLoading && IsGameWide(key) && !m_setByReplay.contains(key)) return;
    value =
        static_cast<uint32_t>(getPlayerVNVariable(key)) + (p_operator == OperatorType::Add ? value : -value);
  }
  setPlayerVNVariable(key, static_cast<int32_t>(value), false, isFromLoading, p_operator);
}

const StoryVariables& GamePlayer::PlayerVNVariables() const { return ToRead(m_variables); }

void GamePlayer::cacheVNVariables() {
  m_variablesCached = ToRead(m_variables);
  IsDirty = true;
}

void GamePlayer::useCachedVNVariables() {
  m_variables = ToRead(m_variablesCached);
  // Each replay has to earn its game-wide sums afresh; names left from an earlier one would let
  // them be added twice.
  m_setByReplay.clear();
}

bool GamePlayer::CheckIfNewRelationshipFound() const {
  return std::ranges::any_of(ToRead(m_relationshipNew), [](const auto& entry) { return entry.second != 0; });
}

int32_t GamePlayer::isNewPlayerRelationship(std::string_view key) {
  IsDirty = true;
  const int32_t mark = ToRead(m_relationshipNew).ValueOrDefault(key);
  // A mark other than 0 can only have come from an existing map, so the optional needs no test
  // here.
  if (mark != 0) m_relationshipNew->Erase(key);
  return mark;
}

void GamePlayer::unlockRelationship(int32_t chapter) {
  if (chapter <= m_unlockedRelationshipChapter) return;
  m_unlockedRelationshipChapter = chapter;
  IsDirty = true;
}

void GamePlayer::unlockBranchTreeNode(std::string_view chapter, std::string_view id) {
  // The highest chapter never goes down: with 3 stored, "2" leaves 3. A chapter that is no number
  // counts as 0 and changes nothing here, but its node is still stored.
  m_unlockedbranchTreeChapter = std::max(m_unlockedbranchTreeChapter, ParseInt(chapter).value_or(0));
  ToChange(m_branchTreeState)[chapter][id] = true;
  IsDirty = true;
}

std::vector<int32_t> GamePlayer::getPlayerBranchTreeList(std::string_view chapter) const {
  std::vector<int32_t> ids;
  for (const auto& node : ToRead(m_branchTreeState).ValueOrDefault(chapter)) {
    if (const std::optional<int32_t> id = ParseInt(node.first)) ids.push_back(*id);
  }
  return ids;
}

void GamePlayer::unlockJournalData(int32_t id, int32_t journalSection) {
  std::vector<int32_t>& ids = ToChange(m_journalData)[std::to_string(journalSection)];
  // Returning here keeps a repeated unlock from listing the id twice or marking the entry as new
  // again.
  if (std::ranges::find(ids, id) != ids.end()) return;
  ids.push_back(id);
  const std::string key = ParseJournalNewKey(id, journalSection);
  // A mark that is already there stays, even when it is false because the entry was seen.
  if (!ToRead(m_journalNew).Contains(key)) ToChange(m_journalNew)[key] = true;
  IsDirty = true;
}

std::vector<int32_t> GamePlayer::getUnlockedJournalData(JournalSections tab) const {
  return ToRead(m_journalData).ValueOrDefault(std::to_string(static_cast<int32_t>(tab) + 1));
}

bool GamePlayer::CheckIfNewJournalFound() const {
  // Entries about the mansion, section 2, never raise the marker.
  return std::ranges::any_of(ToRead(m_journalNew), [](const auto& entry) {
    // The section fills the first two characters, so entry 5 of section 2 has the key "02005" and
    // key[1] is '2'.
    const auto& [key, isNew] = entry;
    return isNew && key.size() > 1 && key[1] != '2';
  });
}

bool GamePlayer::IsJournalEntryNew(int32_t id, int32_t journalSection) const {
  return ToRead(m_journalNew).ValueOrDefault(ParseJournalNewKey(id, journalSection));
}

void GamePlayer::SetNewJournalEntryAsSeen(int32_t id, int32_t journalSection) {
  IsDirty = true;
  // The mark is set to false, not erased, so that unlockJournalData still finds the key.
  if (IsJournalEntryNew(id, journalSection)) (*m_journalNew)[ParseJournalNewKey(id, journalSection)] = false;
}

// Entry 7 of section 1 becomes "01007". The functions that take a key apart rely on these widths,
// so sections must stay below 100 and ids below 1000.
std::string GamePlayer::ParseJournalNewKey(int32_t id, int32_t journalSection) {
  return fmt::format("{:0>2}{:0>3}", journalSection, id);
}

int32_t GamePlayer::ParseBackJournalSection(std::string_view key) {
  return ParseInt(key.substr(0, 2)).value_or(0);
}

int32_t GamePlayer::ParseBackID(std::string_view key) {
  // For a shorter key, size() - 3 would wrap round and substr would throw.
  return key.size() < 3 ? 0 : ParseInt(key.substr(key.size() - 3)).value_or(0);
}

}  // namespace hm
