// One icon or line of a chapter's tree. The tree owns it, and lends it an object only while it is near the
// view.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"

namespace hm {

class BranchTreePosCheckCellScript;
class Sprite;

class BranchTreeIconData {
 public:
  void Init(int32_t nodeID, bool isIcon, int32_t id, int32_t imageId, int32_t chapter,
            std::shared_ptr<Sprite> imgSprite, std::shared_ptr<Sprite> lightupSprite,
            std::string_view iconText);

  void AddConnectingNodes(BranchTreeIconData& item) { m_ConnectingNodes->push_back(&item); }
  void AddAssociatedPosCheckNode(const BranchTreePosCheckCellScript& cell);

  // Lights the icons of `path` from here on, and the lines that lead to them. False when this item stays as
  // it was.
  bool LightUpRecursively(const std::unordered_set<int32_t>& path);
  bool CheckIfCanDisappear() const;

  Vec3 position{0};
  Vec2 sizeDelta{0};
  int32_t m_nodeID = 0;  // Unique within the tree.
  int32_t m_id = 0;      // The node's; for a line, that of the node it leads to.
  bool m_isIcon = false;
  bool m_isUnlocked = false;
  bool m_isLit = false;
  bool isShowing = false;
  std::string m_DescText;
  std::shared_ptr<Sprite> m_ImgSprite, m_UnlockedSprite;
  // The items that follow. All the lines into one node share one list.
  std::shared_ptr<std::vector<BranchTreeIconData*>> m_ConnectingNodes =
      std::make_shared<std::vector<BranchTreeIconData*>>();

 private:
  std::vector<const BranchTreePosCheckCellScript*> AssociatedPosCheckNode;
};

}  // namespace hm
