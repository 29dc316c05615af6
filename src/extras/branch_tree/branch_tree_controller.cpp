/*
 * Makes a tree for each chapter and switches between them. Awake creates the trees in chapter
 * order, so the tree of chapter n sits at index n - 1; their items are built later, on the first
 * opening. Opening a chapter sets the glow, the buttons and the avatar, then ShowTree activates
 * the tree and brings its lighting up to date. A click on an icon comes back through the static
 * m_BranchTreeController and ends in IconDescription.
 */
#include "extras/branch_tree/branch_tree_controller.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "extras/branch_tree/branch_tree_chapter_script.h"
#include "framework/services/d.h"
#include "media/sound/sound_service.h"
#include "state/game_utility.h"
#include "story/engine/vn_manager.h"
#include "story/ui/widgets/button_feedback.h"

namespace hm {

HM_COMPONENT(BranchTreeController);

void BranchTreeController::Describe(Fields& fields) {
  fields.Required("m_ChapterTreeTemplate", m_ChapterTreeTemplate);
  fields.Required("m_ChapterHolder", m_ChapterHolder);
  fields.Required("m_Buttons", m_Buttons);
  fields.Required("m_glowImages", m_glowImages);
  fields.Required("m_AvatarSheet", m_AvatarSheet);
  fields.Required("m_CharacterImage", m_CharacterImage);
  fields.Required("m_IconText", m_IconText);
  fields.Required("m_IconBG", m_IconBG);
  fields.Records("ProgressText", m_ProgressTexts);
  fields.Handler("OpenBranchTreeChapter", this, &BranchTreeController::OpenBranchTreeChapter);
  fields.Handler("CloseBranchingTree", this, &BranchTreeController::CloseBranchingTree);
  fields.Handler("HideDescription", this, &BranchTreeController::HideDescription);
}

void BranchTreeController::Awake() {
  m_canvas = Owner().GetComponent<Canvas>();
  m_BranchTreeController = this;
  D::Log("Initializing branch trees...");
  for (int32_t chapter = 1;; ++chapter) {
    const VNBranchTreeDictData* const data = GameUtility::GetBranchTreeData(chapter);
    // The first chapter with no data, or with fewer than two nodes, ends the search, which keeps
    // the list of trees without gaps.
    if (!data || data->nodes.size() < 2) break;
    const Ref tree = Owner().scene().Instantiate(*m_ChapterTreeTemplate, m_ChapterHolder.Get());
    m_ChapterObjects.emplace_back(tree->GetComponent<BranchTreeChapterScript>())->Init(*data);
  }
  SetActive(false);
}

void BranchTreeController::SetActive(bool active) {
  m_canvas->SetEnabled(active);
  HideDescription();
  if (active) UpdateProgressTexts();
}

void BranchTreeController::OpenBranchTreeChapter(std::string_view chapterName) {
  D::Log(fmt::format("Opening Branch Tree Chapter {}", chapterName));
  const std::optional<ChapterName> chapter = ParseChapterName(chapterName);
  // An unknown name is logged and falls back to a default chapter, while the glow stays where it
  // was.
  const auto index = static_cast<int32_t>(chapter.value_or(ChapterName::Hannah));
  if (chapter) {
    ShowOnlyGlow(m_glowImages, index);
  } else {
    D::Error(fmt::format("{} is not a a valid ChapterName.", chapterName));
  }

  const int32_t reached = GameUtility::GetGamePlayer().getUnlockedBranchTree();
  // Having reached 3 passes true to buttons 0, 1 and 2 only.
  for (int32_t i = 0; i < std::ssize(m_Buttons); ++i) m_Buttons[i]->CheckToUnlock(i < reached);
  // The flag silences one opening: the first after the screen is made, and the first after
  // CloseBranchingTree.
  if (!std::exchange(bypassSound, false)) SoundService::PlayClick();
  m_CharacterImage->SetSprite(m_AvatarSheet.at(index));
  if (index < std::ssize(m_ChapterObjects)) ShowTree(chapterName, index);
}

void BranchTreeController::ShowTree(std::string_view chapterName, int32_t index) {
  BranchTreeChapterScript& tree = *m_ChapterObjects[index];
  if (chapterName != m_lastOpenedBranchTree) {
    m_lastOpenedBranchTree = chapterName;
    for (const auto& each : m_ChapterObjects) each->SetActive(each == &tree);
  }
  // The order matters: lighting walks the items that building makes, and the last call redraws
  // objects already lent, which would otherwise keep their old look.
  tree.StartGeneratingBranchTree();
  tree.LightUpCurrentPath(GameUtility::GetGamePlayer().getPlayerBranchTreeList(std::to_string(index + 1)));
  tree.ReLightUpVisiblePath();
}

void BranchTreeController::CloseBranchingTree() {
  bypassSound = true;
  SoundService::PlayClick();
  Ref(VNManager::Instance())->ChangePopup(VNPopupScreen::NONE);
}

void BranchTreeController::IconDescription(bool toDisappear, RectTransform* icon, std::string_view whatText) {
  m_IconBG->SetActive(!toDisappear);
  // HideDescription passes a null icon, so nothing below may run when hiding.
  if (toDisappear) return;
  m_IconText->SetText(whatText);
  // Beside the icon rather than below it, since the icon's object may be lent to another node.
  m_IconBG->SetParent(icon->Owner().Parent());
  // Set after the parent, because an anchored position is measured within it; the bubble lands 40
  // above the icon.
  m_IconBG->GetComponent<RectTransform>()->SetAnchoredPosition(
      icon->AnchoredPosition() + Vec2(0, BranchTreeChapterScript::kNodeSpacing));
}

void BranchTreeController::UpdateProgressTexts() {
  for (int32_t i = 0; i < std::ssize(m_ProgressTexts); ++i) {
    m_ProgressTexts[i].targetText->SetText("- " + ProgressTracker::GetBranchTreeUnlockedProgress(i + 1));
  }
}

}  // namespace hm
