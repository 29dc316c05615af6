// One chapter's tree. It turns the nodes into icons and lines once, lights the save's path, and lends pooled
// objects to the items near the view. BranchTreeController makes and owns one for each chapter.
#pragma once

#include <deque>
#include <limits>
#include <unordered_map>

#include "extras/branch_tree/branch_tree_parts.h"
#include "state/data/collection_data.h"

namespace hm {

class BranchTreeChapterScript final : public Component {
 public:
  using Item = BranchTreeIconData;

  static constexpr float kNodeSpacing = 40;
  static constexpr float CellSize = 2 * kNodeSpacing;

  void Describe(Fields& fields) override;

  // `data` outlives the tree.
  void Init(const VNBranchTreeDictData& data);
  void SetActive(bool active) { Owner().SetActive(active); }

  // Only the first call builds. Whatever the data file gets wrong is logged and left out.
  void StartGeneratingBranchTree();
  // `path` is every node that the save has passed, in order; lighting goes on from the last one lit.
  void LightUpCurrentPath(std::vector<int32_t> path);
  void ReLightUpVisiblePath();

  // Lends the item an object, or takes it back.
  void stateChange(bool isActive, const Item& item);

 private:
  using Node = VNBranchTreeNode;
  using Cell = BranchTreePosCheckCellScript;
  using Pool = std::deque<Ref<BranchTreeIconScript>>;
  using ObjectsInUse = std::unordered_map<int32_t, Ref<BranchTreeIconScript>>;

  void LateUpdate() override;

  void SpawnIconForPool() { Spawn(*iconTemplate, *iconContainer, m_pooledIcons); }
  void SpawnLineForPool() { Spawn(*lineTemplate, *lineContainer, m_pooledLines); }
  void Spawn(const Template& source, Object& container, Pool& pool);
  void SpawnCells();
  int32_t ClampCell(int32_t index) const;
  int32_t CellAt(float x) const;

  void RecursiveBranchTreeGenerate(const Node& node, const Node* prevNode, Item* prevIcon);
  void GenerateSuccessors(const Node& node, Item* item);
  Item& GenerateLine(const Node& node, const Node& prevNode, Item* prevIcon);
  // Null for a node that is only passed through.
  Item* GenerateIcon(const Node& node);
  void AddItemToBranchTreeDictionary(int32_t parentId, int32_t nodeId, Item* item);
  void LeaveOut(std::string_view what) const;

  Ref<Object> lineContainer, iconContainer, posCheckContainer;
  Ref<RectTransform> contentsRect, scrollPanel;
  std::shared_ptr<const Template> lineTemplate, iconTemplate, posCheckCellTemplate;
  // An icon's picture by its number, and ten places on, its lit one.
  std::vector<std::shared_ptr<Sprite>> m_branchTreeIconImage;

  const VNBranchTreeDictData* branchTreeDatas = nullptr;
  int32_t m_chapter = 0;
  int32_t MaxColumn = 0;
  bool isBranchTreeGenerated = false;

  std::deque<Item> m_items;
  int32_t nodeIDCounter = 0;
  // By parent, then by node: the edges built so far. Under parent 0, the first line into each node.
  std::unordered_map<int32_t, std::unordered_map<int32_t, Item*>> m_BranchTreeIcons;
  std::vector<Item*> m_BranchTreeIconsOnly;
  Item* primaryBranchTreeNode = nullptr;
  // The nodes between the root and the one being built.
  std::unordered_set<int32_t> m_ancestors;
  std::vector<int32_t> cachedPathData;

  std::vector<Ref<Cell>> posCheckCells, visiblePosCheckCells;
  int32_t VisibleCells = 0;
  float prevCheckedContentsPos = std::numeric_limits<float>::max();
  Pool m_pooledIcons, m_pooledLines;
  ObjectsInUse m_usedIcons, m_usedLines;
};

}  // namespace hm
