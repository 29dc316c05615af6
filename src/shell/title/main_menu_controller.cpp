/*
 * Turns the menu buttons' clicks into calls on the title, the popups and the save loader.
 * OnButtonClick and OnUpdateClick both stop at interactable, which SetInteractable can clear to
 * hold the menu still; the sound toggle works regardless. UnlockAllContents stands apart: it marks
 * achievements, gallery items, branch icons and endings in the game data, and saves once at the
 * end.
 */
#include "shell/title/main_menu_controller.h"

#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/news/news_page_manager.h"
#include "media/downloads/dlc_downloader.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "media/text/localize_text.h"
#include "shell/title/scene_starter.h"
#include "state/game_utility.h"
#include "story/ui/vn_save_load_handler.h"

namespace hm {
namespace {

// More than one flag may match, and each match adds its suffix in the table's order: a build that
// is both DEMO and STEAM reads "V ", the version, then " (DEMO) (STEAM)".
std::string VersionLabel() {
  using enum BUILD_TYPE_ENUM;
  constexpr std::pair<BUILD_TYPE_ENUM, std::string_view> kSuffixes[] = {
      {DEMO, " (DEMO)"},   {EXCLUSIVE, " (EXCLUSIVE)"}, {DRM_FREE, " (PUBLIC)"},
      {STEAM, " (STEAM)"}, {MOBILE, " (MOBILE)"},       {AMAZON, " (AMAZON)"}};
  std::string label = std::string("V ") + GameData::GAME_VERSION;
  for (const auto& [flag, suffix] : kSuffixes) {
    if (GameData::isBuildType(flag)) label += suffix;
  }
  return label;
}

void UnlockBranchTreeIcons(GameData& data) {
  // Chapters are tried from 1 until one has no tree, so a gap in the numbering would end the walk
  // there.
  for (int32_t chapter = 1; const auto* const tree = GameUtility::GetBranchTreeData(chapter); ++chapter) {
    for (const auto& [id, node] : tree->nodes) {
      // A node with image id 0 is passed over. The keys are decimal texts: node 15 of chapter 2 is
      // marked under "2" and "15".
      if (node.imageId != 0) data.setBranchTreeIconUnlocked(std::to_string(chapter), std::to_string(id));
    }
  }
}

}  // namespace

HM_COMPONENT(MainMenuController);

void MainMenuController::Describe(Fields& fields) {
  fields.Required("continueButton", m_ContinueButton);
  fields.Required("galleryButton", m_GalleryButton);
  fields.Required("updateButton", m_UpdateButton);
  fields.Required("specialBlackCover", m_specialBlackCover);
  fields("versionInfo", m_VersionInfo);
  fields("soundToggle", m_SoundToggle);
  fields.Handler("OnButtonClick", this, &MainMenuController::OnButtonClick);
  fields.Handler("OnSoundToggleClick", this, &MainMenuController::OnSoundToggleClick);
  fields.Handler("OnUpdateClick", this, &MainMenuController::OnUpdateClick);
}

void MainMenuController::Start() {
  if (m_VersionInfo) m_VersionInfo->SetText(VersionLabel());
}

void MainMenuController::OnButtonClick(ButtonId id) {
  // While the menu is held, a click gives neither its action nor its sound.
  if (!interactable) return;
  Act(id);
  SoundService::PlayClick();
}

void MainMenuController::Act(ButtonId id) {
  const Ref title(SceneStarter::Instance());
  PopupService& popups = Service::Get<PopupService>();
  switch (id) {
    using enum ButtonId;
    case Continue:
      VNSaveLoadHandler::LoadGameFlow(GameConstants::GAME_AUTOSAVE_SAVE_SLOT);
      break;
    case NewGame:
      title->StartGame();
      break;
    case Load:
      popups.ShowSaveLoadCanvas(true);
      break;
    case Options:
      popups.ShowOptionsCanvas();
      break;
    case Gallery:
      title->ShowGalleryCanvas(true);
      break;
    case Extras:
      title->ShowExtrasCanvas(true);
      break;
    case Exit:
      title->Exit();
      break;
    case News:
      NewsPageManager::Instance().OpenNews10Page();
  }
}

void MainMenuController::OnSoundToggleClick() { Service::Get<SoundService>().ToogleSounds(); }

void MainMenuController::OnUpdateClick() {
  if (!interactable) return;
  // The canvas may not open, and then there is no downloader to start.
  DLCDownloader* const downloader = Service::Get<PopupService>().ShowDLCDownloadCanvas();
  if (downloader) downloader->Init(DLCDownloader::kEveryChapter, true, false).StartDLC();
}

// A text looks itself up as it is enabled.
void MainMenuController::LocalizeUITexts() {
  for (LocalizeText* const text : Owner().GetComponentsInChildren<LocalizeText>()) text->SetEnabled(true);
}

void MainMenuController::UnlockAllContents() {
  GameData& data = GameUtility::GetGameData();
  for (const VNAchievements& achievement : GameUtility::GetAchivementsData().achievements) {
    data.setAchivementClaimed(achievement.id);
  }
  // Gallery items are marked by asset name, endings further down by their number written as text.
  for (const VNGalleryBatch& batch : GameUtility::GetGalleryData().VNGalleryBatches) {
    for (const VNGalleryItem& item : batch.VNGalleryItems) data.setGalleryUnlocked(item.AssetName);
  }
  UnlockBranchTreeIcons(data);
  for (const VNEndingsItems& ending : GameUtility::GetEndingsData().GetListOfAllEndings()) {
    data.setEndingUnlocked(std::to_string(ending.id));
  }
  // One save after all the marks covers them together; the loops above only change the game data.
  GameUtility::GetGameStateManager().persistReadAndGameData();
}

}  // namespace hm
