/*
 * Turns a chapter's nodes into linked icon and line items, then shows just those near the view
 * through pooled objects. Init must come first, since building reads the data and the column count
 * it stores. Building walks from node 1 along the links, files each item under the cells it lies
 * in and chains it to the items that follow. Lighting walks those chains, while LateUpdate shows
 * and hides cells as the contents scroll, which makes the cells call stateChange.
 */
#include "extras/branch_tree/branch_tree_chapter_script.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "framework/services/d.h"

namespace hm {
namespace {

constexpr int32_t kRootId = 1;
constexpr int32_t kNoNode = 0;
constexpr int32_t kLitImageOffset = 10;
constexpr int32_t kUnlitInChapterOne = 269;
constexpr int kPoolSize = 100;
constexpr float kLineWidth = 3;

// Columns and rows count from 1, and y falls as the row rises: column 3, row 2 gives (80, -40).
Vec2 CornerOf(const VNBranchTreeNode& node) {
  return Vec2(node.column - 1.0f, 1.0f - node.row) * BranchTreeChapterScript::kNodeSpacing;
}

}  // namespace

HM_COMPONENT(BranchTreeChapterScript);

void BranchTreeChapterScript::Describe(Fields& fields) {
  fields.Required("lineContainer", lineContainer);
  fields.Required("iconContainer", iconContainer);
  fields.Required("posCheckContainer", posCheckContainer);
  fields.Required("contentsRect", contentsRect);
  fields.Required("scrollPanel", scrollPanel);
  fields.Required("lineTemplate", lineTemplate);
  fields.Required("iconTemplate", iconTemplate);
  fields.Required("posCheckCellTemplate", posCheckCellTemplate);
  fields.Required("m_branchTreeIconImage", m_branchTreeIconImage);
}

void BranchTreeChapterScript::Init(const VNBranchTreeDictData& data) {
  branchTreeDatas = &data;
  for (const auto& [id, node] : data.nodes) MaxColumn = std::max(MaxColumn, node.column);
  m_chapter = data.nodes.ValueOrDefault(kRootId).chapter;
  VisibleCells = static_cast<int32_t>(std::ceil(scrollPanel->Size().x / CellSize));
  SetActive(false);
}

void BranchTreeChapterScript::StartGeneratingBranchTree() {
  // The flag is set before the checks, so a tree that cannot be built is reported once and not
  // tried again.
  if (std::exchange(isBranchTreeGenerated, true)) return;
  const Node* const root = branchTreeDatas->nodes.Find(kRootId);
  if (!root) return LeaveOut("all, since there is no node 1");
  if (MaxColumn < 2) return LeaveOut("all, since there is only one column");

  for (int i = 0; i < kPoolSize; ++i) {
    SpawnIconForPool();
    SpawnLineForPool();
  }
  SpawnCells();
  RecursiveBranchTreeGenerate(*root, nullptr, nullptr);
  contentsRect->SetSize({MaxColumn * kNodeSpacing, contentsRect->Size().y});
}

void BranchTreeChapterScript::LeaveOut(std::string_view what) const {
  D::Error(fmt::format("The branch tree of chapter {} leaves out {}", m_chapter, what));
}

void BranchTreeChapterScript::Spawn(const Template& source, Object& container, Pool& pool) {
  pool.emplace_back(
      Ref(Owner().scene().Instantiate(source, &container))->GetComponent<BranchTreeIconScript>());
}

void BranchTreeChapterScript::SpawnCells() {
  // An odd last column gets no cell of its own: of 7 columns, the last starts at x = 240, in cell
  // 3, which ClampCell turns into cell 2.
  for (int32_t i = 0; i < MaxColumn / 2; ++i) {
    const Ref object = Owner().scene().Instantiate(*posCheckCellTemplate, posCheckContainer.Get());
    object->transform().SetLocalPosition({i * CellSize, 0, 0});
    Cell& cell = *posCheckCells.emplace_back(object->GetComponent<Cell>());
    cell.Index = i;
    cell.m_ChapterScript = this;
    // A cell starts out marked as showing, and ShowCell does nothing on such a cell, so the mark
    // is cleared while the cell still has no items.
    cell.HideCell();
  }
}

int32_t BranchTreeChapterScript::ClampCell(int32_t index) const {
  // Needs at least one cell, since std::clamp is undefined when the upper bound is below the
  // lower. The column check before building and the empty check in LateUpdate see to that.
  return std::clamp(index, 0, static_cast<int32_t>(posCheckCells.size()) - 1);
}

int32_t BranchTreeChapterScript::CellAt(float x) const {
  return ClampCell(static_cast<int32_t>(std::floor(x / CellSize)));
}

void BranchTreeChapterScript::RecursiveBranchTreeGenerate(const Node& node, const Node* prevNode,
                                                          Item* prevIcon) {
  const int32_t parentKey = prevNode ? prevNode->id : kNoNode;
  if (m_BranchTreeIcons[parentKey].contains(node.id)) return;

  Item* const line = prevNode ? &GenerateLine(node, *prevNode, prevIcon) : nullptr;
  Item* const icon = GenerateIcon(node);
  if (icon && line) line->AddConnectingNodes(*icon);
  if (!prevNode) primaryBranchTreeNode = icon;
  AddItemToBranchTreeDictionary(parentKey, node.id, icon ? icon : line);
  GenerateSuccessors(node, icon ? icon : line);
}

void BranchTreeChapterScript::GenerateSuccessors(const Node& node, Item* item) {
  m_ancestors.insert(node.id);
  for (const std::string& part : Split(node.connected, '_')) {
    const std::optional<int32_t> id = ParseInt(part);
    // The list ends at its first 0: "5_9_0" leads to nodes 5 and 9. A part that is no number is
    // logged and passed over.
    if (id == kNoNode) break;
    const Node* const next = id ? branchTreeDatas->nodes.Find(*id) : nullptr;
    if (next && !m_ancestors.contains(*id)) {
      RecursiveBranchTreeGenerate(*next, &node, item);
    } else {
      LeaveOut(fmt::format("the link from node {} to \"{}\", which {}", node.id, part,
                           next ? "closes a cycle" : "is no node"));
    }
  }
  // Only nodes on the current path count as ancestors, so two branches may meet again at one node
  // without being taken for a cycle.
  m_ancestors.erase(node.id);
}

BranchTreeIconData* BranchTreeChapterScript::GenerateIcon(const Node& node) {
  if (node.imageId <= 0) return nullptr;
  // The lit picture sits ten places on and must exist too: with 22 pictures, 11 is the highest
  // number allowed.
  if (node.imageId >= std::ssize(m_branchTreeIconImage) - kLitImageOffset) {
    LeaveOut(fmt::format("the icon of node {}, since there is no picture {}", node.id, node.imageId));
    return nullptr;
  }
  // Chains, cells and lent objects keep pointers to items, which a deque leaves valid when it
  // grows at the end.
  Item& icon = m_items.emplace_back();
  icon.Init(nodeIDCounter++, true, node.id, node.imageId, m_chapter, m_branchTreeIconImage[node.imageId],
            m_branchTreeIconImage[node.imageId + kLitImageOffset], node.TextValue);
  icon.position = Vec3(CornerOf(node), 0);
  posCheckCells[CellAt(icon.position.x)]->AddAssociatedCellData(icon);
  return m_BranchTreeIconsOnly.emplace_back(&icon);
}

BranchTreeIconData& BranchTreeChapterScript::GenerateLine(const Node& node, const Node& prevNode,
                                                          Item* prevIcon) {
  Item& line = m_items.emplace_back();
  line.Init(nodeIDCounter++, false, node.id, node.imageId, m_chapter, nullptr, nullptr, {});

  // From centre to centre, and level whenever the columns differ.
  const Vec2 from = CornerOf(prevNode), span = CornerOf(node) - from;
  line.position = Vec3(from + (span + Vec2(kNodeSpacing, -kNodeSpacing)) / 2.0f, 0);
  const float across = span.x != 0 ? std::abs(span.x) + kLineWidth : kNodeSpacing;
  const float down = span.x != 0 ? kNodeSpacing : std::abs(span.y) + kLineWidth;
  line.sizeDelta = across > down ? Vec2(across, kLineWidth) : Vec2(kLineWidth, down);

  // A line from column 1 to 6 is 203 wide around x = 120: the middle is cell 1 and the reach is
  // 203 / 160 cut to 1, so it joins cells 0 to 2.
  const int32_t middle = CellAt(line.position.x),
                reach = static_cast<int32_t>(line.sizeDelta.x / CellSize / 2);
  for (int32_t i = ClampCell(middle - reach); i <= ClampCell(middle + reach); ++i) {
    posCheckCells[i]->AddAssociatedCellData(line);
    line.AddAssociatedPosCheckNode(*posCheckCells[i]);
  }

  if (prevIcon) prevIcon->AddConnectingNodes(line);
  AddItemToBranchTreeDictionary(kNoNode, node.id, &line);
  // Sharing the first line's list lets the later lines into a node lead on as well, although each
  // of the node's own links is built only once.
  line.m_ConnectingNodes = m_BranchTreeIcons[kNoNode][node.id]->m_ConnectingNodes;
  return line;
}

// The first item under a pair of keys stays.
void BranchTreeChapterScript::AddItemToBranchTreeDictionary(int32_t parentId, int32_t nodeId, Item* item) {
  m_BranchTreeIcons[parentId].emplace(nodeId, item);
}

void BranchTreeChapterScript::LightUpCurrentPath(std::vector<int32_t> path) {
  if (m_chapter == 1) std::erase(path, kUnlitInChapterOne);
  const bool resumes = !cachedPathData.empty();
  // The last node lit is taken again as the start: with 1, 4, 6 cached and 1, 4, 6, 9 passed in,
  // behind is 2 and the walk starts at 6 with {6, 9}.
  const size_t behind = cachedPathData.size() - resumes;
  if (path.size() <= behind) return;

  Item* start = primaryBranchTreeNode;
  if (resumes) {
    const auto lastLit = std::ranges::find(m_BranchTreeIconsOnly, path[behind], &Item::m_id);
    start = lastLit != m_BranchTreeIconsOnly.end() ? *lastLit : nullptr;
  }
  if (start) {
    // LightUpRecursively turns back at a lit item, so the start must be unlit to be walked through
    // again.
    start->m_isLit = false;
    start->LightUpRecursively({path.begin() + behind, path.end()});
  }
  cachedPathData = std::move(path);
}

void BranchTreeChapterScript::ReLightUpVisiblePath() {
  for (const auto& [nodeID, icon] : m_usedIcons) icon->ReInit();
  for (const auto& [nodeID, line] : m_usedLines) line->ReInit();
}

void BranchTreeChapterScript::LateUpdate() {
  const float x = contentsRect->AnchoredPosition().x;
  if (posCheckCells.empty() || std::abs(prevCheckedContentsPos - x) <= CellSize) return;
  prevCheckedContentsPos = x;

  // Before clamping, x = -400 with 7 visible cells gives 5 - 3 = 2 as first and 2 + 11 = 13 as
  // last. The spare cells on both sides cover moves too small to trigger a new check.
  const int32_t start = -static_cast<int32_t>(std::nearbyint(x / CellSize)) - VisibleCells / 2;
  const int32_t first = ClampCell(start), last = ClampCell(start + (3 * VisibleCells + 1) / 2);
  for (const Ref<Cell>& cell : visiblePosCheckCells) {
    if (cell->Index < first || cell->Index > last) cell->HideCell();
  }
  visiblePosCheckCells.assign(posCheckCells.begin() + first, posCheckCells.begin() + last + 1);
  for (const Ref<Cell>& cell : visiblePosCheckCells) cell->ShowCell();
}

void BranchTreeChapterScript::stateChange(bool isActive, const Item& item) {
  Pool& pool = item.m_isIcon ? m_pooledIcons : m_pooledLines;
  ObjectsInUse& used = item.m_isIcon ? m_usedIcons : m_usedLines;
  if (!isActive) {
    if (const auto entry = used.extract(item.m_nodeID))
      pool.emplace_back(entry.mapped())->Owner().SetActive(false);
    return;
  }
  if (pool.empty()) item.m_isIcon ? SpawnIconForPool() : SpawnLineForPool();
  // Several lines can carry the same m_id, so objects are filed under the item's own m_nodeID.
  BranchTreeIconScript& object = *(used[item.m_nodeID] = pool.front());
  pool.pop_front();
  object.Owner().SetActive(true);
  object.Init(item);
}

}  // namespace hm
