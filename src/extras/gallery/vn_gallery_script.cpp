/*
 * Fills a gallery category with thumbnails and opens the one that is clicked. VNGalleryScript
 * supplies what BatchScreen asks for: the number of batches, their progress and their entries.
 * PopulateCollection makes a VNGalleryImage for each item, and Init gives it either a thumbnail
 * and what is needed to open it, or nothing, which leaves it locked. OnClick later passes the
 * stored values to the popup service.
 */
#include "extras/gallery/vn_gallery_script.h"

#include "engine/scene/fields.h"
#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "extras/instantiate.h"
#include "extras/progress_tracker.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "media/popups/popup_service.h"
#include "state/game_utility.h"

namespace hm {
namespace {

using enum VNGalleryItem::VNGalleryItemType;

// The index is not checked, so callers need a batch for which HasBatch holds.
const std::vector<VNGalleryItem>& ItemsOf(int32_t batch) {
  return GameUtility::GetGalleryData().VNGalleryBatches[batch].VNGalleryItems;
}

bool IsUnlocked(const VNGalleryItem& item) {
  return GameUtility::GetGameData().isGalleryUnlocked(item.AssetName);
}

std::shared_ptr<Sprite> Thumbnail(const VNGalleryItem& item) {
  using namespace AssetBundleConstants;
  AssetService& assets = Service::Get<AssetService>();
  // The censored picture is used only where its bundle has one of that name; other items keep
  // their usual thumbnail.
  const bool censored = GameData::isCensored && assets.HasAssetInBundle(CENSORED_ASSET, item.ThumbnailName);
  return assets.GetRegularAsset<Sprite>(censored ? CENSORED_ASSET : THUMBNAILS, item.ThumbnailName);
}

}  // namespace

HM_COMPONENT(VNGalleryImage);
HM_COMPONENT(VNGalleryScript);

void GalleryEntry::Describe(Fields& fields) {
  fields.Required("m_ImageComponent", m_ImageComponent);
  fields.Required("m_Padlock", m_Padlock);
  fields.Required("m_button", m_button);
  fields.Handler("OnClick", this, &GalleryEntry::OnClick);
}

// A null picture means locked: the padlock shows, the button cannot be pressed and the image keeps
// the sprite it had.
void GalleryEntry::ShowPicture(std::shared_ptr<Sprite> picture) {
  m_Padlock->SetActive(!picture);
  m_button->SetInteractable(picture != nullptr);
  if (picture) m_ImageComponent->SetSprite(std::move(picture));
}

void VNGalleryImage::Init(std::shared_ptr<Sprite> image, std::string resPath, float posX, float posY,
                          std::string BGAction, VNGalleryItem::VNGalleryItemType itemType) {
  // An unlocked item whose thumbnail fails to load keeps an empty path too, so OnClick ignores it
  // like a locked one.
  if (image) m_resPath = std::move(resPath);
  m_posX = posX;
  m_posY = posY;
  m_BGAction = std::move(BGAction);
  m_ItemType = itemType;
  ShowPicture(std::move(image));
}

void VNGalleryImage::OnClick() {
  if (m_resPath.empty()) return;
  PopupService& popups = Service::Get<PopupService>();
  if (m_ItemType == FOCUSOBJECTS) {
    popups.ShowGalleryFocusObjectFullScreen(m_resPath);
  } else {
    popups.ShowGalleryFullScreen(m_resPath, m_posX, m_posY, m_BGAction, static_cast<int32_t>(m_ItemType));
  }
}

// The first batch is the one that the category opens on, so its button is never locked.
void VNGalleryScript::Start() {
  for (size_t i = 1; i < m_SelectionButtons.size(); ++i) {
    const int32_t batch = m_SelectionButtons[i]->batchNo;
    // HasBatch is asked first because ItemsOf would index past the end; a button without a batch
    // stays locked.
    Unlock(*m_SelectionButtons[i], HasBatch(batch) && std::ranges::any_of(ItemsOf(batch), IsUnlocked));
  }
  SelectedBatch(m_CurrentBatch, true);
}

int32_t VNGalleryScript::BatchCount() const {
  return std::ssize(GameUtility::GetGalleryData().VNGalleryBatches);
}

std::string VNGalleryScript::Progress(int32_t batch) const {
  return ProgressTracker::GetGalleryUnlockedProgressByBatch(batch);
}

void VNGalleryScript::PopulateCollection(int32_t batch, const Template& entry, Object& list) {
  for (const VNGalleryItem& item : ItemsOf(batch)) {
    auto& image = Instantiate<VNGalleryImage>(entry, list);
    image.Owner().SetName(item.AssetName.substr(item.AssetName.rfind('/') + 1));
    if (IsUnlocked(item)) {
      // The positions are text in the data, and one that is no number counts as 0.
      image.Init(Thumbnail(item), item.AssetName, ParseFloat(item.posX).value_or(0),
                 ParseFloat(item.posY).value_or(0), item.BGAction, item.ItemType());
    } else {
      D::Log("Item is still locked: " + item.AssetName);
      // The type given here is never read, since OnClick stops at the empty path.
      image.Init(nullptr, {}, 0, 0, {}, CGS);
    }
  }
}

}  // namespace hm
