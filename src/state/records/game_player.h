// The record of one save slot: story variables, the story's position, and what this playthrough has opened.
// GameStateManager owns the current one and replaces it at every load, so keep no reference across frames.
#pragma once

#include <optional>
#include <set>

#include "engine/core/ref.h"
#include "framework/persistence/player.h"
#include "state/records/record_values.h"

namespace hm {

namespace GameUtility {
enum class OperatorType { NotOperator, Set, Add, Minus };
}

// A journal's tabs. Its sections, as the story and the save file number them, are these plus 1.
enum class JournalSections { Timeline, VellmoorMansion, Profiles, TotalSections };

// What the record needs of the story engine that plays it.
class IVNManager {
 public:
  // The story's position. Null while no stage is loaded; the record then keeps the position that it has.
  virtual Json ToDict() const = 0;
  virtual void NewRelationshipFound() = 0;

 protected:
  ~IVNManager() = default;
};

class GamePlayer final : public Player {
 public:
  GamePlayer() = default;
  // A value of the wrong type raises InvalidCastError.
  explicit GamePlayer(const DictionaryExtended& info) { FromDict(info); }

  void RunDefaultStateScript();
  Json ToDict() override;
  void FromDict(const DictionaryExtended& info) override;

  // `manager` is a component that implements IVNManager. The link ends with it.
  void SetVNManager(auto& manager) {
    m_vnManager = &manager;
    m_vnManagerLife = &manager;
  }

  // Names that begin with "gameData" live in the game-wide record, and "VN_VAR_SKIP_QUICKTIME" reads a
  // preference.
  int32_t getPlayerVNVariable(std::string_view key) const;
  void setPlayerVNVariable(std::string_view key, int32_t value, bool isInit, bool isFromLoading,
                           GameUtility::OperatorType p_operator);
  // One assignment of a script; the arithmetic wraps. A game-wide variable already holds the sums that a
  // loading replay meets again, so the replay leaves "+" and "-" on it out until it has itself set that
  // variable.
  void AssignVNVariable(std::string_view key, GameUtility::OperatorType p_operator, int32_t operand,
                        bool isFromLoading);
  const StoryVariables& PlayerVNVariables() const;

  void cacheVNVariables();
  // Goes back to the stage-start variables: the beginning of a loading replay.
  void useCachedVNVariables();

  bool CheckIfNewRelationshipFound() const;
  // Takes the variable's mark away: 0 for none, 2 for a rise, 3 for any other change, 1 for an older file's
  // mark.
  int32_t isNewPlayerRelationship(std::string_view key);
  void unlockRelationship(int32_t chapter);
  int32_t getUnlockedRelationship() const { return m_unlockedRelationshipChapter; }

  void unlockBranchTreeNode(std::string_view chapter, std::string_view id);
  std::vector<int32_t> getPlayerBranchTreeList(std::string_view chapter) const;
  int32_t getUnlockedBranchTree() const { return m_unlockedbranchTreeChapter; }

  void unlockJournalData(int32_t id, int32_t journalSection);
  std::vector<int32_t> getUnlockedJournalData(JournalSections tab) const;
  bool CheckIfNewJournalFound() const;
  bool IsJournalEntryNew(int32_t id, int32_t journalSection) const;
  void SetNewJournalEntryAsSeen(int32_t id, int32_t journalSection);
  static std::string ParseJournalNewKey(int32_t id, int32_t journalSection);
  static int32_t ParseBackJournalSection(std::string_view key);
  static int32_t ParseBackID(std::string_view key);

  // The position as last loaded or saved; without a map in a fresh record.
  const DictionaryExtended& getVNState() const { return m_state; }
  // The stage of that position; 0 when there is none.
  int32_t getSavedStage() const;
  const std::string& getStageTitle() const { return m_stageTitle; }
  void setStageTitle(std::string name) { m_stageTitle = std::move(name); }

  // Whether the story scene is to resume this record when it starts, rather than begin at the first stage.
  bool isLoadGame = false;

 private:
  // A dictionary that the file lacked reads as empty and is not written until something is stored in it.
  template <class Value>
  using Dictionary = std::optional<TextMap<Value>>;

  DictionaryExtended m_extraInfo, m_state;
  Dictionary<int32_t> m_variables, m_variablesCached, m_relationshipNew;
  Dictionary<UnlockSet> m_branchTreeState;
  Dictionary<std::vector<int32_t>> m_journalData;
  Dictionary<bool> m_journalNew;
  int32_t m_unlockedRelationshipChapter = 0;
  int32_t m_unlockedbranchTreeChapter = 0;

  std::string m_stageTitle;
  std::set<std::string, std::less<>> m_setByReplay;
  IVNManager* m_vnManager = nullptr;
  Ref<const Tracked> m_vnManagerLife;
};

}  // namespace hm
