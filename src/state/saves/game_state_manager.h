// The service that owns the current slot record and the game-wide record, and writes them. A frame only takes
// a record's dictionary; encoding and the disk are a worker's. A slot is written when asked, a game-wide file
// at the end of a frame in which it is marked, and at a pause or quit whatever is still owed.
#pragma once

#include <array>
#include <deque>

#include "engine/io/workers.h"
#include "framework/net/gb_default.h"
#include "framework/services/service.h"
#include "state/records/game_data.h"
#include "state/records/game_player.h"
#include "state/saves/save_files.h"

namespace hm {

// The marks of one game-wide file. A mark set during a write brings one more write after it.
class SaveDataVariables {
 public:
  bool ShouldWrite() const { return m_isDirty && !m_isWriting; }
  bool IsWriting() const { return m_isWriting; }
  void MarkDirty() { m_isDirty = true; }
  void StartWriting() {
    m_isDirty = false;
    m_isWriting = true;
  }
  void EndWritting() { m_isWriting = false; }

 private:
  bool m_isDirty = false;
  bool m_isWriting = false;
};

class GameStateManager : public CSingleton {
 public:
  enum class SaveDataType { PlayerData, SavesData, GameData, ReadsData };

  // Told whether the slot's file was written: in a later frame, or inside Flush or FinishSlotWrites.
  using SlotWritten = Signal<bool>;

  // Null until the loader has set them. Nothing is written of a record that was never loaded.
  GamePlayer* GetGamePlayer() const { return m_player.get(); }
  GameData* GetGameData() const { return m_gameData.get(); }
  void SetGamePlayer(std::unique_ptr<GamePlayer> player) { m_player = std::move(player); }
  void SetGameData(std::unique_ptr<GameData> gameData) { m_gameData = std::move(gameData); }

  static GB_DEFAULT& GetGBDefault() { return GB_DEFAULT::Current(); }

  // Writes the slot and marks the three game-wide files. Of two writes of one slot, the later stays.
  void saveData(int32_t slotID, SlotWritten onWritten = {});
  // Starts the write of one file now; a game-wide file that is being written follows when that write has
  // ended.
  void PersistData(SaveDataType dataType, int32_t slotID, SlotWritten onWritten = {});

  void PersistSavesData() { FileOf(SaveDataType::SavesData).marks.MarkDirty(); }
  void PersistGameData() { FileOf(SaveDataType::GameData).marks.MarkDirty(); }
  void PersistReadData() { FileOf(SaveDataType::ReadsData).marks.MarkDirty(); }
  void persistReadAndGameData();

  // Blocks until every slot write is on disk or has failed.
  void FinishSlotWrites();
  // The same, and for the game-wide files that are marked or whose record changed. False when one of those
  // failed.
  bool Flush();

  // While it is on, every save file is read from and written to the test-run folder.
  void SetTestRun(bool testRun);

  // The save folder and the stem that every save file's name begins with.
  static std::string GameStatePath();

 protected:
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override { Flush(); }
  // The scene's objects go first, and may change the record as they do.
  void OnDestroy() override { Flush(); }

 private:
  struct SlotWrite {
    SaveFile file;
    DictionaryExtended record;
    SlotWritten onWritten;
    Job job;
  };

  struct GameWideFile {
    SaveFile (*describe)();
    Json (GameData::*toDict)() const;
    bool GameData::* recordChanged;
    SaveDataVariables marks;
    Job job;
    double retryTime = 0;
    std::shared_ptr<std::string> lastDigest =
        std::make_shared<std::string>();  // The worker's, during a write.
  };

  GameWideFile& FileOf(SaveDataType type) { return m_files.at(static_cast<size_t>(type) - 1); }
  void StartSlotWrite();
  void EndSlotWrite();
  void StartWriteIfOwed(GameWideFile& file);
  bool EndWrite(GameWideFile& file);

  std::unique_ptr<GamePlayer> m_player;
  std::unique_ptr<GameData> m_gameData;
  std::deque<SlotWrite> m_slotWrites;  // Only the first is under way.
  std::array<GameWideFile, 3> m_files{{
      {SaveFile::Saves, &GameData::ToDictSaves, &GameData::AreSavesDirty},
      {SaveFile::GameWide, &GameData::ToDict, &GameData::IsDirty},
      {SaveFile::Reads, &GameData::ToDictRead, &GameData::AreReadsDirty},
  }};
};

}  // namespace hm
