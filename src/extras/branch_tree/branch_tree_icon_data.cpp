/*
 * Fills in an item of the tree, lights it and those after it along a path, and tells when its
 * object can be taken back.
 */
#include "extras/branch_tree/branch_tree_icon_data.h"

#include <algorithm>

#include "extras/branch_tree/branch_tree_parts.h"
#include "state/game_utility.h"

namespace hm {
namespace {

// The icons from here on stand for something that the player did, and look different on the save's path.
constexpr int32_t kFirstImageWithLitSprite = 8;

}  // namespace

void BranchTreeIconData::Init(int32_t nodeID, bool isIcon, int32_t id, int32_t imageId, int32_t chapter,
                              std::shared_ptr<Sprite> imgSprite, std::shared_ptr<Sprite> lightupSprite,
                              std::string_view iconText) {
  m_nodeID = nodeID;
  m_isIcon = isIcon;
  m_id = id;
  m_DescText = Trim(iconText);
  m_ImgSprite = std::move(imgSprite);
  // Below 8 an icon has the same picture lit or not; from 8 on it takes the second one when lit.
  m_UnlockedSprite = imageId >= kFirstImageWithLitSprite ? std::move(lightupSprite) : m_ImgSprite;
  m_isUnlocked = isIcon && GameUtility::GetGameData().isBranchTreeIconUnlocked(std::to_string(chapter),
                                                                               std::to_string(id));
}

void BranchTreeIconData::AddAssociatedPosCheckNode(const BranchTreePosCheckCellScript& cell) {
  if (std::ranges::count(AssociatedPosCheckNode, &cell) == 0) AssociatedPosCheckNode.push_back(&cell);
}

bool BranchTreeIconData::LightUpRecursively(const std::unordered_set<int32_t>& path) {
  bool lights = path.contains(m_id);
  // An icon off the path stops the walk, but a line goes on, since it may lead through a node
  // without an icon to one on the path. The |= below visits every follower, where || would stop at
  // the first success.
  if (m_isLit || (m_isIcon && !lights)) return false;
  for (BranchTreeIconData* next : *m_ConnectingNodes) lights |= next->LightUpRecursively(path);
  return m_isLit = lights;
}

bool BranchTreeIconData::CheckIfCanDisappear() const {
  // An icon has no cells listed here, so it may go at once.
  return std::ranges::none_of(AssociatedPosCheckNode, &BranchTreePosCheckCellScript::isShowing);
}

}  // namespace hm
