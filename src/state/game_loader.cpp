#include "state/game_loader.h"

#include <chrono>
#include <map>
#include <numeric>

#include "engine/io/files.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "framework/assets/vn_chapter_scene_relation.h"
#include "framework/net/korv_base_domain.h"
#include "framework/services/d.h"
#include "framework/services/game_constants.h"
#include "framework/services/runtime.h"
#include "state/data/data_file.h"
#include "state/data/vn_stage_data.h"

namespace hm {
namespace {

constexpr int32_t kChapterCount = 7;

// The asset service logs a missing file, and the reader a damaged one.
template <class Record>
std::shared_ptr<const DataFile<Record>> FindDataFile(const std::string& name) {
  return Service::Get<AssetService>().GetRegularAsset<DataFile<Record>>(AssetBundleConstants::XML_FILES,
                                                                        name);
}

template <class Record>
void LoadDataFile(const std::string& name, Record& record) {
  const auto file = FindDataFile<Record>(name);
  record = file ? file->record : Record();
}

// As the story reads it: from the installed scripts or, where they cannot give it, the shipped ones.
std::shared_ptr<const VNStageData> FindStage(int32_t stage) {
  return Service::Get<AssetService>().GetRegularAsset<VNStageData>(AssetBundleConstants::XML_FILES,
                                                                   std::to_string(stage));
}

// What a save in the stage calls it: its script's chapter name, or when the script cannot be had, as the
// story does then, the name of the stage's chapter.
std::string StageTitle(int32_t stage) {
  if (const auto data = FindStage(stage)) return data->ChapterName;
  constexpr std::string_view kPrefix = "Chapter";
  return VNChapterSceneRelation::GetChapterNameForScene(stage).substr(kPrefix.size());
}

int64_t UnixSeconds(std::filesystem::file_time_type time) {
  using namespace std::chrono;
  return duration_cast<seconds>(file_clock::to_sys(time).time_since_epoch()).count();
}

// The stage of a slot's position; none when the file is missing or damaged. A damaged slot is told of when it
// is loaded, so this says nothing.
std::optional<int32_t> SavedStage(const SaveFile& file) try {
  const std::optional<std::string> text = ReadRegularFile(file.path).bytes;
  return text ? std::optional(GamePlayer(file.Decode(*text)).getSavedStage()) : std::nullopt;
} catch (const DamagedSaveError&) {
  return std::nullopt;
}

// A list that is not the list's own file lacks the last saves, or has them as they were before. Each slot
// whose file can be read gets the label that its save gave it, from that file.
void RestoreSlotLabels(GameData& record) {
  std::vector<int32_t> slots(GameConstants::PLAYER_SAVE_SLOTS);
  std::iota(slots.begin(), slots.end(), 0);
  slots.push_back(GameConstants::GAME_AUTOSAVE_SAVE_SLOT);
  std::map<int32_t, std::string> titles;  // Each stage's script is read once.
  for (const int32_t slot : slots) {
    const SaveFile file = SaveFile::Slot(slot);
    const auto written = file.LastWritten();
    const std::optional<int32_t> stage = written ? SavedStage(file) : std::nullopt;
    if (!stage) continue;
    std::string label = GameConstants::GAME_AUTOSAVE_SLOT_LABEL;
    if (slot != GameConstants::GAME_AUTOSAVE_SAVE_SLOT) {
      const auto [title, isNew] = titles.try_emplace(*stage);
      if (isNew) title->second = StageTitle(title->first);
      label = fmt::format("{}_{}", title->second, UnixSeconds(*written));
    }
    if (label == record.getSaveData(slot)) continue;
    D::Warn(fmt::format("{}: the slot list is older than this save; its label \"{}\" is made from the file",
                        file.path, label),
            true);
    record.setSaveData(slot, std::move(label));
  }
}

VNBranchTreeDictData IndexById(const VNBranchTreeData& tree, const std::string& name) {
  VNBranchTreeDictData index;
  for (const VNBranchTreeNode& node : tree.nodes) {
    if (index.nodes.Contains(node.id)) {
      D::Error(fmt::format("{} repeats the node id {}; the first is kept.", name, node.id));
    } else {
      index.nodes[node.id] = node;
    }
  }
  return index;
}

}  // namespace

GameLoader& GameLoader::Instance() { return Runtime::Static<GameLoader>(); }

GameLoader::GameLoader() : m_gamestate(Service::Get<GameStateManager>()) {}

void GameLoader::Configure() {
  std::string address = Runtime::GetSettings().gameServer;
  if (address.ends_with('/')) address.pop_back();
  KorvBaseDomain::GameServerBaseUrl = std::move(address);
}

void GameLoader::LoadGameStateDatas() {
  LoadGame(kStartUpSlot);
  LoadGameData();
  LoadDataFile("AchievementData", m_achivementData);
  LoadRelationshipData();
  LoadBranchTrees();
  LoadDataFile("GalleryData", m_galleryData);
  LoadDataFile("EndingData", m_endingsData);
  LoadDataFile("JournalData", m_journalData);
  LoadDataFile("CreditsData", m_creditsData);
}

void GameLoader::LoadMusicData() { LoadDataFile("MusicData", m_musicData); }

void GameLoader::LoadGameData() {
  auto record = std::make_unique<GameData>();
  record->FromDictGameData(GameDataV2Handler::GetDataGame());
  const GameDataV2Handler::SlotList saves = GameDataV2Handler::ReadSlotList();
  record->FromDictSaves(saves.info);
  if (!saves.isOwnFile) RestoreSlotLabels(*record);
  record->FromDictReadData(GameDataV2Handler::GetDataRead());
  m_gamestate->SetGameData(std::move(record));
}

GamePlayerHandler::Slot GameLoader::ReadSlot(int32_t slotID) {
  // The slot may have been saved a moment ago.
  m_gamestate->FinishSlotWrites();
  return GamePlayerHandler::GetPlayer(slotID);
}

SlotStatus GameLoader::LoadGame(int32_t slotID) {
  auto [player, status] = ReadSlot(slotID);
  m_gamestate->SetGamePlayer(std::move(player));
  return status;
}

SlotStatus GameLoader::TryLoadGame(int32_t slotID) {
  auto [player, status] = ReadSlot(slotID);
  if (status != SlotStatus::Good) return status;
  // The story could only stop behind its cover at a stage that is not there.
  if (const int32_t stage = player->getSavedStage(); !FindStage(stage)) {
    D::Error(fmt::format("{}: the saved stage {} has no script in the content", SaveFile::Slot(slotID).path,
                         stage));
    return SlotStatus::Damaged;
  }
  m_gamestate->SetGamePlayer(std::move(player));
  return status;
}

void GameLoader::LoadRelationshipData() {
  LoadDataFile("RelationshipChartData", m_relationshipData);
  m_relationshipVariables = {};
  for (const auto& meter : m_relationshipData.relationshipstatus)
    m_relationshipVariables[meter.variable] = true;
}

void GameLoader::LoadBranchTrees() {
  m_branchTreeData.clear();
  for (int32_t chapter = 1; chapter <= kChapterCount; ++chapter) {
    const std::string name = "BranchingTreeData" + std::to_string(chapter);
    const auto file = FindDataFile<VNBranchTreeData>(name);
    // A tree that is there but that no copy can give is empty, and the chapters after it keep theirs.
    if (!file && !Service::Get<AssetService>().HasAssetInBundle(AssetBundleConstants::XML_FILES, name)) {
      LogError("{} not found.", name);
      break;
    }
    LogInfo("{} found.", name);
    m_branchTreeData.push_back(IndexById(file ? file->record : VNBranchTreeData(), name));
  }
  LogInfo("Done Loading Branch Tree Datas. Trees loaded: {}", m_branchTreeData.size());
}

const VNBranchTreeDictData* GameLoader::getBranchTreeData(int32_t chapter) const {
  return chapter >= 1 && chapter <= std::ssize(m_branchTreeData) ? &m_branchTreeData[chapter - 1] : nullptr;
}

}  // namespace hm
