/*
 * Switches the gallery between its four categories and writes their progress labels. Each switch
 * goes through InitiateSelectedSection, which activates one panel, makes sure it has started and,
 * for the three picture categories, tells it which batch to open. RefreshGallery marks all
 * categories, and each mark is used up when its category is next opened.
 */
#include "extras/gallery/vn_gallery.h"

#include "engine/scene/fields.h"
#include "engine/ui/toggle.h"
#include "extras/epilogues/vn_endings.h"
#include "extras/progress_label.h"
#include "extras/progress_tracker.h"
#include "state/game_utility.h"

namespace hm {
namespace {

using enum VNGallery::VNGalleryCategory;

// The batches of the three categories of pictures.
constexpr struct {
  // Indexed by category, so the rows follow the enum: BG has 9 to 15, ItemSprites 16 to 22, CG 0
  // to 8.
  int32_t first, last;
} kBatches[] = {{9, 15}, {16, 22}, {0, 8}};

constexpr size_t kEpilogues = static_cast<size_t>(EpilogueCG);

}  // namespace

HM_COMPONENT(VNGallery);

void VNGallery::Describe(Fields& fields) {
  TitlePanel::Describe(fields);
  fields.Required("m_CategoryButtons", m_CategoryButtons);
  fields.Required("m_ButtonTexts", m_ButtonTexts);
  fields.Required("m_CategoryPanels", m_CategoryPanels);
  fields("lastCGSelection", lastCGSelection);
  fields.Handler("SelectCategory", this, &VNGallery::SelectCategory);
  fields.Handler("RefreshGallery", this, &VNGallery::RefreshGallery);
}

void VNGallery::OnEnable() {
  for (size_t i = 0; i < std::size(kBatches); ++i) {
    ShowProgress(*m_ButtonTexts.at(i),
                 ProgressTracker::GetGalleryUnlockedProgressBatches(kBatches[i].first, kBatches[i].last));
  }
  ShowProgress(*m_ButtonTexts.at(kEpilogues), ProgressTracker::GetCGEpilogueProgress());
}

void VNGallery::Start() {
  if (GameData::isBuildType(BUILD_TYPE_ENUM::DEMO) || !GameUtility::GetGameData().isAnyEndingUnlocked()) {
    Dim(m_CategoryButtons.at(kEpilogues)->Owner());
  }
  InitiateSelectedSection(BG);
}

void VNGallery::SelectCategory(VNGalleryCategory indexSelected) {
  if (indexSelected != m_CurrentCategory) InitiateSelectedSection(indexSelected);
}

void VNGallery::RefreshGallery() {
  // Start would otherwise run later and switch to BG, and until then m_CurrentCategory names the
  // epilogues.
  EnsureStarted();
  m_refresh.fill(true);
  InitiateSelectedSection(m_CurrentCategory);
}

void VNGallery::InitiateSelectedSection(VNGalleryCategory category) {
  m_CurrentCategory = category;
  const auto index = static_cast<size_t>(category);
  BatchScreen& shown = *m_CategoryPanels.at(index);
  for (const auto& panel : m_CategoryPanels) panel->Owner().SetActive(panel == &shown);
  m_CategoryButtons.at(index)->SetOnSilently(true);
  // VNGalleryScript::Start selects a batch itself, so it has to come before the choice made below.
  shown.EnsureStarted();

  // Reads and clears the mark, so that new content is built once per category.
  const bool refresh = std::exchange(m_refresh.at(index), false);
  if (category != EpilogueCG) {
    shown.SelectedBatch(category == CG ? lastCGSelection : kBatches[index].first, refresh);
  } else if (refresh) {
    // Throws std::bad_cast if the fourth panel is not a VNEndings.
    dynamic_cast<VNEndings&>(shown).RefreshAssets();
  }
}

}  // namespace hm
