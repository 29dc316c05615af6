/*
 * Carries records from the frame to the disk by two routes. Slot saves wait in a queue and are
 * written one after another, while each game-wide file has marks that allow one write at a time
 * and remember a change that comes meanwhile. Dictionaries are built on the calling thread and
 * handed to the jobs, so the workers never touch the live records. LateUpdate collects finished
 * jobs and starts those that are owed; Flush does the same but waits for them.
 */
#include "state/saves/game_state_manager.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/io/files.h"
#include "framework/crypto/digest.h"
#include "framework/services/d.h"
#include "framework/utilities/korv_base_utilities.h"

namespace hm {
namespace {

constexpr double kRetrySeconds = 5;

// What we wrote last needs no second look.
bool IsSound(const SaveFile& file, const std::string& text, const std::string& lastDigest) try {
  return Sha1(text) == lastDigest || file.Decode(text);
} catch (const DamagedSaveError&) {
  return false;
}

void SetAside(const std::string& path) {
  std::string name = path + ".damaged";
  // Counts up to the first free name, ".damaged", ".damaged1", ".damaged2", so that no file set
  // aside earlier is overwritten.
  for (int number = 1; FileExists(name); ++number) name = path + ".damaged" + std::to_string(number);
  MoveFile(path, name);
}

void WriteWithBackup(const SaveFile& file, const Json& record, std::string& lastDigest) {
  const std::string text = EncodeSave(record, file.encoding);
  const std::optional<std::string> old = ReadRegularFile(file.path).bytes;
  // A damaged file must not take the place of a good backup.
  const std::string backup = old && IsSound(file, *old, lastDigest) ? file.Backup().path : "";
  FileWriter writer(file.path, {.staging = file.path + ".new", .backup = backup});
  writer.Write(text);
  // The reader could keep no copy of a file that does not open, and it may hold all the player's progress.
  if (!old && FileExists(file.path)) SetAside(file.path);
  writer.Commit();
  // Set only after the commit: if anything above throws, the digest still describes the last text
  // that was written.
  lastDigest = Sha1(text);
}

// Waits for the job, and tells the log file of a failure.
bool Succeeded(const Job& job) {
  job.Wait();
  if (job.Error().empty()) return true;
  D::Error("Saving failed: " + job.Error());
  return false;
}

}  // namespace

std::string GameStateManager::GameStatePath() {
  return SaveFolder() + KorvBaseUtilities::GameStateFileName();
}

void GameStateManager::saveData(int32_t slotID, SlotWritten onWritten) {
  PersistData(SaveDataType::PlayerData, slotID, std::move(onWritten));
  PersistSavesData();
  persistReadAndGameData();
}

void GameStateManager::persistReadAndGameData() {
  PersistReadData();
  PersistGameData();
}

void GameStateManager::PersistData(SaveDataType dataType, int32_t slotID, SlotWritten onWritten) {
  if (dataType != SaveDataType::PlayerData) {
    FileOf(dataType).marks.MarkDirty();
    StartWriteIfOwed(FileOf(dataType));
    return;
  }
  if (!m_player) throw std::logic_error("A slot was saved before a player record was loaded");
  m_player->IsDirty = false;
  // The dictionary is taken now, so changes made while the write waits in the queue are not part
  // of it.
  m_slotWrites.emplace_back(SaveFile::Slot(slotID), DictionaryExtended(m_player->ToDict()),
                            std::move(onWritten));
  // With more than one entry a write is already under way, and EndSlotWrite will start this one in
  // its turn. That order lets the later of two saves of a slot win.
  if (m_slotWrites.size() == 1) StartSlotWrite();
}

void GameStateManager::StartSlotWrite() {
  SlotWrite& write = m_slotWrites.front();
  write.job = engine().workers().Run([file = write.file, record = std::move(write.record)] {
    WriteFile(file.path, EncodeSave(*record.GetDictionaryInfo(), file.encoding));
  });
}

void GameStateManager::EndSlotWrite() {
  const bool written = Succeeded(m_slotWrites.front().job);
  // The callback is moved out because pop_front destroys its entry. It runs last because it may
  // save again: on an empty queue that save starts its own write, and a StartSlotWrite after it
  // would start the same entry twice.
  const SlotWritten onWritten = std::move(m_slotWrites.front().onWritten);
  m_slotWrites.pop_front();
  if (!m_slotWrites.empty()) StartSlotWrite();
  onWritten(written);
}

void GameStateManager::StartWriteIfOwed(GameWideFile& file) {
  if (!m_gameData || !file.marks.ShouldWrite()) return;
  file.marks.StartWriting();
  (*m_gameData).*file.recordChanged = false;
  // The job shares ownership of the digest, and StartWriteIfOwed starts no second write of this
  // file before EndWrite, so only one job uses it at a time.
  file.job = engine().workers().Run([target = file.describe(), record = ((*m_gameData).*file.toDict)(),
                                     digest = file.lastDigest] { WriteWithBackup(target, record, *digest); });
}

// Waits if the job is still running, which LateUpdate avoids by asking IsDone first. After a
// failure at 100 seconds the file is marked again and LateUpdate retries from 105.
bool GameStateManager::EndWrite(GameWideFile& file) {
  if (!file.marks.IsWriting()) return true;
  file.marks.EndWritting();
  if (Succeeded(file.job)) return true;
  file.marks.MarkDirty();
  file.retryTime = engine().clock().RealTime() + kRetrySeconds;
  return false;
}

void GameStateManager::LateUpdate() {
  while (!m_slotWrites.empty() && m_slotWrites.front().job.IsDone()) EndSlotWrite();
  for (GameWideFile& file : m_files) {
    if (file.job.IsDone()) EndWrite(file);
    if (engine().clock().RealTime() >= file.retryTime) StartWriteIfOwed(file);
  }
}

void GameStateManager::FinishSlotWrites() {
  while (!m_slotWrites.empty()) EndSlotWrite();
}

bool GameStateManager::Flush() {
  FinishSlotWrites();
  for (GameWideFile& file : m_files) {
    EndWrite(file);
    // Setters only flag the record, so this catches changes that nobody asked to persist. The
    // write that follows ignores retryTime, since there may be no later frame.
    if (m_gameData && (*m_gameData).*file.recordChanged) file.marks.MarkDirty();
    StartWriteIfOwed(file);
  }
  bool allWritten = true;
  // The &= does not short-circuit, so every file is waited for even after one has failed.
  for (GameWideFile& file : m_files) allWritten &= EndWrite(file);
  return allWritten;
}

void GameStateManager::SetTestRun(bool testRun) {
  if (testRun == IsTestRun()) return;
  // Writes still owed must finish before the switch, or they would land in the other folder.
  Flush();
  UseTestRunFolder(testRun);
}

void GameStateManager::OnApplicationPause(bool paused) {
  if (!paused) return;
  Flush();
  // The service host saved the log before our turn came, and a paused app may never run again.
  D::SaveLog();
}

}  // namespace hm
