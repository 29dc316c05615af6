#include "state/game_loader.h"

#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "framework/net/korv_base_domain.h"
#include "framework/services/d.h"
#include "framework/services/runtime.h"

namespace hm {
namespace {

constexpr int32_t kChapterCount = 7;

// The asset service logs a missing file.
std::shared_ptr<TextAsset> FindDataFile(const std::string& name) {
  return Service::Get<AssetService>().GetRegularAsset<TextAsset>(AssetBundleConstants::XML_FILES, name);
}

template <class Record>
Record ParseOrEmpty(const std::shared_ptr<TextAsset>& file) {
  return file ? Record::Parse(file->text, file->origin).value_or(Record()) : Record();
}

template <class Record>
void LoadDataFile(const std::string& name, Record& record) {
  record = ParseOrEmpty<Record>(FindDataFile(name));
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
  record->FromDictSaves(GameDataV2Handler::GetDataSaves());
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
  if (const int32_t stage = player->getSavedStage(); !FindDataFile(std::to_string(stage))) {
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
    const auto file = FindDataFile(name);
    if (!file) {
      LogError("{} not found.", name);
      break;
    }
    LogInfo("{} found.", name);
    m_branchTreeData.push_back(IndexById(ParseOrEmpty<VNBranchTreeData>(file), name));
  }
  LogInfo("Done Loading Branch Tree Datas. Trees loaded: {}", m_branchTreeData.size());
}

const VNBranchTreeDictData* GameLoader::getBranchTreeData(int32_t chapter) const {
  return chapter >= 1 && chapter <= std::ssize(m_branchTreeData) ? &m_branchTreeData[chapter - 1] : nullptr;
}

}  // namespace hm
