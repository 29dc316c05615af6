// Loads the records into GameStateManager, and keeps the collections' data files for the run. There is one,
// made on first use.
#pragma once

#include "state/data/collection_data.h"
#include "state/saves/game_state_manager.h"
#include "state/saves/save_readers.h"

namespace hm {

class GameLoader {
 public:
  static constexpr int32_t kStartUpSlot = 99;
  static constexpr int32_t kNewGameSlot = 99999;  // Never written, so always fresh.

  static GameLoader& Instance();
  GameLoader();

  // Points the game-server calls at the configured server.
  void Configure();

  // The start-up load: a player record, the game-wide record and the data files.
  void LoadGameStateDatas();
  void LoadGameData();
  // Makes the slot's record the current one; a fresh record when the slot is missing or damaged.
  SlotStatus LoadGame(int32_t slotID);
  // The same for a good slot whose stage the content has; otherwise the current record stays. A slot of a
  // stage that is not there counts as damaged.
  SlotStatus TryLoadGame(int32_t slotID);

  GameStateManager& GetGameStateManager() const { return *m_gamestate; }

  // A data file that is missing or unreadable is logged and leaves its record empty.
  const VNAchievementsData& AchivementsData() const { return m_achivementData; }
  const VNRelationshipChartData& RelationshipData() const { return m_relationshipData; }
  const TextMap<bool>& RelationshipDataVariables() const { return m_relationshipVariables; }
  const VNGalleryData& GalleryData() const { return m_galleryData; }
  const VNEndingsData& EndingsData() const { return m_endingsData; }
  const VNJournalData& JournalData() const { return m_journalData; }
  const VNCreditsData& CreditsData() const { return m_creditsData; }
  const VNMusicData& MusicData() const { return m_musicData; }
  // Chapters count from 1. Null for a chapter whose tree was not loaded.
  const VNBranchTreeDictData* getBranchTreeData(int32_t chapter) const;

  // No road of the game leads to the music room, so the start-up leaves this out.
  void LoadMusicData();

 private:
  GamePlayerHandler::Slot ReadSlot(int32_t slotID);
  void LoadRelationshipData();
  void LoadBranchTrees();

  Ref<GameStateManager> m_gamestate;
  VNAchievementsData m_achivementData;
  VNRelationshipChartData m_relationshipData;
  TextMap<bool> m_relationshipVariables;
  std::vector<VNBranchTreeDictData> m_branchTreeData;
  VNGalleryData m_galleryData;
  VNEndingsData m_endingsData;
  VNJournalData m_journalData;
  VNCreditsData m_creditsData;
  VNMusicData m_musicData;
};

}  // namespace hm
