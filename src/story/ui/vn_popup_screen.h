// The screens that the side bar opens over the story, and what the story needs of those that live on a higher
// floor.
#pragma once

#include <string_view>

namespace hm {

enum class VNPopupScreen {
  NONE,
  SAVE,
  LOAD,
  OPTIONS,
  BRANCH_TREE,
  JOURNAL,
  EXIT_GAME,
  RELATIONSHIP,
  CONTROLS,
  BACKLOG
};

// Implemented by a component on the story scene's branch-tree object.
class BranchTreeScreen {
 public:
  virtual void SetActive(bool active) = 0;
  virtual void OpenBranchTreeChapter(std::string_view chapterName) = 0;
  virtual void CloseBranchingTreeFromVNManager() = 0;

 protected:
  ~BranchTreeScreen() = default;
};

}  // namespace hm
