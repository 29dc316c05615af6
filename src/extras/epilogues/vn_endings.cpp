/*
 * Fills the gallery's epilogue screen and opens the reader from it. RefreshAssets locks or unlocks
 * the tabs and selects one through BatchScreen, which calls PopulateCollection to make an entry
 * for each ending. Whether an ending is reached decides if its entry gets a picture, and the
 * picture decides if the entry has a title and answers a click.
 */
#include "extras/epilogues/vn_endings.h"

#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "extras/instantiate.h"
#include "extras/progress_tracker.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "media/popups/popup_service.h"
#include "media/text/localization_service.h"
#include "state/game_utility.h"

namespace hm {
namespace {

const std::vector<VNEndingsItems>& EpiloguesOf(int32_t tab) {
  return GameUtility::GetEndingsData().VNEndingsTabs[tab].VNEndingsItems;
}

bool IsReached(const VNEndingsItems& ending) {
  return GameUtility::GetGameData().isEndingUnlocked(std::to_string(ending.id));
}

std::string TitleOf(const VNEndingsItems& ending) {
  if (Service::Get<SqlText>().isGameDefaultLanguage()) return ending.EndingName;
  // Other languages look the title up by id: ending 4 uses the key GALLERY_EPILOUGE_4.
  return Service::Get<LocalizationService>().GetXMLLocalizedText(
      fmt::format("GALLERY_EPILOUGE_{}", ending.id));
}

}  // namespace

HM_COMPONENT(VNEndings);
HM_COMPONENT(VNEndingsImage);
HM_COMPONENT(VNEndingButton);

void VNEndings::RefreshAssets() {
  for (const auto& button : m_SelectionButtons) {
    const int32_t tab = button->batchNo;
    // HasBatch has to come first, since EpiloguesOf indexes the tabs unchecked.
    const bool unlocked = HasBatch(tab) && std::ranges::any_of(EpiloguesOf(tab), IsReached);
    Unlock(*button, unlocked);
    // A negative m_CurrentBatch means that no tab is chosen yet. If tab 0 has nothing reached and
    // tabs 1 and 2 do, the one whose button comes first is chosen, and later refreshes keep it.
    if (unlocked && m_CurrentBatch < 0) m_CurrentBatch = tab;
  }
  // The refresh is forced because m_CurrentBatch already holds this tab, and SelectedBatch would
  // otherwise return without building the list.
  if (m_CurrentBatch >= 0) SelectedBatch(m_CurrentBatch, true);
}

int32_t VNEndings::BatchCount() const { return std::ssize(GameUtility::GetEndingsData().VNEndingsTabs); }

std::string VNEndings::Progress(int32_t batch) const {
  return ProgressTracker::GetCGEpilogueProgressByBatch(batch);
}

void VNEndings::PopulateCollection(int32_t batch, const Template& entry, Object& list) {
  for (const VNEndingsItems& ending : EpiloguesOf(batch)) {
    const std::string name = ending.GetAssetName();
    auto& image = Instantiate<VNEndingsImage>(entry, list);
    image.Owner().SetName(name);
    if (IsReached(ending)) {
      image.Init(ending, Service::Get<AssetService>().GetRegularAsset<Sprite>(
                             AssetBundleConstants::THUMBNAILS, name + "_Thumbnail"));
    } else {
      D::Log("Item is still locked: " + name);
      image.Init(ending, nullptr);
    }
  }
}

void VNEndingsImage::Describe(Fields& fields) {
  GalleryEntry::Describe(fields);
  fields.Required("m_TextComponent", m_TextComponent);
}

void VNEndingsImage::Init(const VNEndingsItems& epiItems, std::shared_ptr<Sprite> image) {
  // The pointer is kept for titles and clicks, so epiItems mustn't be a temporary. The picture has
  // to be tested before it is moved away below; a reached ending whose thumbnail came back null is
  // locked too.
  epilogueItems = image ? &epiItems : nullptr;
  ShowPicture(std::move(image));
  ShowTitle();
}

void VNEndingsImage::ShowTitle() { m_TextComponent->SetText(epilogueItems ? TitleOf(*epilogueItems) : ""); }

void VNEndingsImage::OnClick() {
  if (epilogueItems) Service::Get<PopupService>().ShowExtrasEpilogue(*epilogueItems);
}

void VNEndingButton::Describe(Fields& fields) {
  fields.Required("m_image", m_image);
  fields.Required("m_replayHint", m_replayHint);
  fields.Required("m_sceneTitle", m_sceneTitle);
  fields("m_lockObjects", m_lockObjects);
  fields.Handler("MouseTrigger", this, &VNEndingButton::MouseTrigger);
}

void VNEndingButton::InitiateEndingButton(std::shared_ptr<Sprite> sprite, bool _isUnlocked) {
  m_isUnlocked = _isUnlocked;
  m_replayHint->SetActive(false);
  m_image->SetSprite(std::move(sprite));
  m_sceneTitle->SetActive(m_isUnlocked);
  for (const auto& lock : m_lockObjects) lock->SetActive(!m_isUnlocked);
}

// Leaving hides the hint in either state, and entering shows it only on an unlocked entry.
void VNEndingButton::MouseTrigger(bool _isEntered) { m_replayHint->SetActive(_isEntered && m_isUnlocked); }

}  // namespace hm
