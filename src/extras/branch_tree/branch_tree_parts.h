// The small objects that a chapter's tree is made of. The tree makes and owns them.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "extras/branch_tree/branch_tree_icon_data.h"

namespace hm {

class BranchTreeChapterScript;
class Template;

// A pooled object that draws whichever icon or line it was last given.
class BranchTreeIconScript final : public PointerHandler {
 public:
  void Describe(Fields& fields) override;

  void Init(const BranchTreeIconData& item);
  void ReInit() { Init(*m_data); }
  std::string GetDescText() const;

  bool TakesPresses() const override { return m_isPointerTarget; }
  bool CatchesPointer() const override { return m_isPointerTarget; }

 private:
  void OnPointerClick() override;

  Ref<Image> m_ImageComponent;
  Ref<Object> m_Glow;
  std::shared_ptr<Sprite> m_LockedSprite;
  const BranchTreeIconData* m_data = nullptr;
  bool m_isPointerTarget = false;
};

// A band of two columns, whose items come and go together.
class BranchTreePosCheckCellScript final : public Component {
 public:
  void AddAssociatedCellData(BranchTreeIconData& item);
  void ShowCell();
  // A line stays while any cell that it lies in shows.
  void HideCell();

  int32_t Index = 0;
  bool isShowing = true;
  Ref<BranchTreeChapterScript> m_ChapterScript;

 private:
  std::vector<BranchTreeIconData*> associatedCellData;
};

// A fixed cell of a grid that is laid out by hand: a piece of line, or an icon with a message under the
// pointer.
class BranchingTreeCell final : public PointerHandler {
 public:
  void Describe(Fields& fields) override;

  void InitIcon(int32_t imageId, std::string_view mouseOverMessage = {});
  void InitLine(int32_t lineId);

 private:
  void OnPointerEnter() override;
  void OnPointerExit() override;
  Image& GetImage() const { return Owner().GetOrAddComponent<Image>(); }

  std::vector<std::shared_ptr<Sprite>> m_icons, m_lines;
  std::shared_ptr<const Template> m_messageText;
  std::string m_message;
  Ref<Object> m_shownMessage;
  bool m_isLine = false;
};

}  // namespace hm
