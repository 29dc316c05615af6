// The screen of the story's branches: a tab and a tree for each chapter. It lives as long as the story scene,
// and hides by switching its canvas off, so its trees stay built, lit and scrolled.
#pragma once

#include "extras/chapter_tabs.h"
#include "extras/progress_tracker.h"
#include "story/ui/vn_popup_screen.h"

namespace hm {

class BranchTreeChapterScript;
class Canvas;
class Template;
class UnlockableButtonScript;

class BranchTreeController final : public Component, public BranchTreeScreen {
 public:
  using ChapterName = hm::ChapterName;

  static inline Ref<BranchTreeController> m_BranchTreeController;

  void Describe(Fields& fields) override;

  void SetActive(bool active) override;
  void OpenBranchTreeChapter(std::string_view chapterName) override;
  void CloseBranchingTree();
  void CloseBranchingTreeFromVNManager() override { SetActive(false); }

  // Shows the text in a bubble above the icon, or hides the bubble.
  void IconDescription(bool toDisappear, RectTransform* icon, std::string_view whatText);
  void UpdateProgressTexts();
  void ResetGlow() { ShowOnlyGlow(m_glowImages, -1); }

 private:
  void Awake() override;
  void HideDescription() { IconDescription(true, nullptr, {}); }
  void ShowTree(std::string_view chapterName, int32_t index);

  std::shared_ptr<const Template> m_ChapterTreeTemplate;
  Ref<Object> m_ChapterHolder;
  std::vector<Ref<BranchTreeChapterScript>> m_ChapterObjects;
  std::vector<Ref<UnlockableButtonScript>> m_Buttons;
  std::vector<Ref<Image>> m_glowImages;
  std::vector<std::shared_ptr<Sprite>> m_AvatarSheet;
  Ref<Image> m_CharacterImage;
  std::vector<ProgressTracker::ProgressText> m_ProgressTexts;
  Ref<Text> m_IconText;
  Ref<Object> m_IconBG;
  Ref<Canvas> m_canvas;

  bool bypassSound = true;
  std::string m_lastOpenedBranchTree;
};

}  // namespace hm
