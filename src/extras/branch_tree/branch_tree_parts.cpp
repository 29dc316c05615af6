/*
 * Draws a tree's items and decides when they need an object. A cell that is shown or hidden marks
 * its items and calls the chapter script's stateChange, which hands an item to a pooled
 * BranchTreeIconScript. That object keeps a pointer to the item, so ReInit can redraw it after its
 * lighting changes, and a click sends its text to the controller's bubble. BranchingTreeCell works
 * apart from these, with pictures and a message of its own.
 */
#include "extras/branch_tree/branch_tree_parts.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "extras/branch_tree/branch_tree_chapter_script.h"
#include "extras/branch_tree/branch_tree_controller.h"
#include "media/text/localization_service.h"

namespace hm {
namespace {

constexpr Color kLockedIcon{0.4f, 0.4f, 0.4f, 1};
constexpr Color kLitLine{1, 0, 0, 1};
constexpr char kKeySuffix[] = "_BRANCH_TREE";

}  // namespace

HM_COMPONENT(BranchTreeIconScript);
HM_COMPONENT(BranchTreePosCheckCellScript);
HM_COMPONENT(BranchingTreeCell);

void BranchTreeIconScript::Describe(Fields& fields) {
  fields.Required("m_ImageComponent", m_ImageComponent);
  fields.Required("m_Glow", m_Glow);
  fields("m_LockedSprite", m_LockedSprite);
}

void BranchTreeIconScript::Init(const BranchTreeIconData& item) {
  m_data = &item;
  Owner().SetName((item.m_isIcon ? "Node" : "Line") + std::to_string(item.m_id));
  transform().SetLocalPosition(item.position);
  m_Glow->SetActive(item.m_isLit);
  m_isPointerTarget = item.m_isIcon && (item.m_isUnlocked || item.m_isLit);

  Image& image = *m_ImageComponent;
  if (!item.m_isIcon) {
    rect().SetSize(item.sizeDelta);
    image.SetColor(item.m_isLit ? kLitLine : kWhite);
    return;
  }
  image.SetColor(m_isPointerTarget ? kWhite : kLockedIcon);
  // Lit wins over unlocked, so an icon on the path shows its lit picture even if it is not marked
  // as unlocked.
  image.SetSprite(item.m_isLit        ? item.m_UnlockedSprite
                  : item.m_isUnlocked ? item.m_ImgSprite
                                      : m_LockedSprite);
}

std::string BranchTreeIconScript::GetDescText() const {
  const std::string& text = m_data->m_DescText;
  if (Service::Get<SqlText>().isGameDefaultLanguage()) return text;
  const auto lookUp = [](const std::string& name) {
    return Service::Get<LocalizationService>().GetXMLLocalizedText(name + kKeySuffix);
  };
  const std::string found = lookUp(text.find("Ending") != text.npos ? "Ending" : text);
  // A result equal to the key itself counts as no translation, and the general
  // "Choice_BRANCH_TREE" is looked up instead.
  return found == text + kKeySuffix ? lookUp("Choice") : found;
}

void BranchTreeIconScript::OnPointerClick() {
  BranchTreeController::m_BranchTreeController->IconDescription(false, &rect(), GetDescText());
}

void BranchTreePosCheckCellScript::AddAssociatedCellData(BranchTreeIconData& item) {
  if (std::ranges::count(associatedCellData, &item) == 0) associatedCellData.push_back(&item);
}

void BranchTreePosCheckCellScript::ShowCell() {
  if (std::exchange(isShowing, true)) return;
  for (BranchTreeIconData* item : associatedCellData) {
    // A long line can lie in several cells; lending to it twice would overwrite its entry among
    // the objects in use and lose the first object.
    if (!std::exchange(item->isShowing, true)) m_ChapterScript->stateChange(true, *item);
  }
}

void BranchTreePosCheckCellScript::HideCell() {
  if (!std::exchange(isShowing, false)) return;
  for (BranchTreeIconData* item : associatedCellData) {
    // The cell's own mark is already cleared here, or its lines would still count it as showing
    // and keep their objects.
    if (!item->CheckIfCanDisappear()) continue;
    item->isShowing = false;
    m_ChapterScript->stateChange(false, *item);
  }
}

void BranchingTreeCell::Describe(Fields& fields) {
  fields("m_icons", m_icons);
  fields("m_lines", m_lines);
  fields("m_messageText", m_messageText);
}

void BranchingTreeCell::InitIcon(int32_t imageId, std::string_view mouseOverMessage) {
  GetImage().SetSprite(m_icons.at(imageId));
  // An empty message leaves the earlier one in place.
  if (!mouseOverMessage.empty()) m_message = mouseOverMessage;
}

void BranchingTreeCell::InitLine(int32_t lineId) {
  GetImage().SetSprite(m_lines.at(lineId));
  m_isLine = true;
}

void BranchingTreeCell::OnPointerEnter() {
  if (m_isLine || !m_messageText || GetImage().Alpha() == 0) return;
  m_shownMessage = Owner().scene().Instantiate(*m_messageText, &Owner());
  m_shownMessage->SetActive(true);
  Ref(m_shownMessage->GetComponentInChildren<Text>())->SetText(m_message);
}

void BranchingTreeCell::OnPointerExit() {
  // Entering may have shown nothing, so there may be no message to destroy.
  if (m_shownMessage) m_shownMessage->Destroy();
}

}  // namespace hm
