/*
 * Joins the floors by filling the hooks and signals of lower classes with functions that call
 * higher ones, so the lower code need not include the upper. The functions look up the service,
 * the title or the story when they run, not when they are connected, so none of these has to exist
 * yet when WireFloors is called. App does that after it has made the runtime and before it loads
 * the first scene.
 */
#include "app/wiring.h"

#include "media/downloads/dlc_downloader.h"
#include "media/popups/popup_service.h"
#include "media/scenes/scene_service.h"
#include "media/text/localization_service.h"
#include "shell/platform/android_notification.h"
#include "shell/platform/platform_stubs.h"
#include "shell/platform/review_service.h"
#include "shell/title/scene_starter.h"
#include "stage/effects/rotation_ping_pong_script.h"
#include "state/records/game_data.h"
#include "story/achievement_manager.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_save_load_handler.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {
namespace {

// True means that a story screen was open and has been told to close. Without a story, during its
// download or with no screen open it changes nothing and returns false.
bool CloseStoryScreen() {
  VNManager* const story = VNManager::Instance();
  if (!story || story->IsDownloading() || story->UIManager().CurrentPopupScreen() == VNPopupScreen::NONE)
    return false;
  story->ChangePopup(VNPopupScreen::NONE);
  return true;
}

void WireServices() {
  Service::Hooks().addFirstServices = [] {
    Service::Add<SceneService>();
    Service::Add<ReviewService>();
    Service::Add<LocalizationService>();
  };
  Service::Hooks().makeNotificationHandler = [] { return std::make_unique<AndroidNotification>(); };
}

void WirePlatform() {
  VNUIManager::Hooks().cacheReview = [] { Service::Get<ReviewService>().cacheReview(); };
  // The callback arrives by value and is moved on, so it is handed over once and not copied again.
  VNUIManager::Hooks().showReview = [](KorvAction done) {
    Service::Get<ReviewService>().ShowReview(std::move(done));
  };
  GameData::OnAchivementClaimed().Connect(
      nullptr, [](const std::string& id) { Service::Get<GooglePlayService>().setAchivement(id); });
}

// Each of these also happens while there is no title.
void WireTitle() {
  PopupService::Hooks().closeTitlePanel = [] {
    if (SceneStarter* const title = SceneStarter::Instance(); title && title->hasPopup) title->ClosePopUps();
  };
  // With no title the answer is false, the same as for a title that is still loading.
  RotationPingPongScript::Hooks().isLoadingDone = [] {
    const SceneStarter* const title = SceneStarter::Instance();
    return title && title->m_isLoadingDone;
  };
  VNSaveLoadHandler::OnClosed().Connect(nullptr, [] {
    if (SceneStarter* const title = SceneStarter::Instance()) title->EnableButtons();
  });
  // Only raises the two flags on the title; nothing is rebuilt inside the signal. Without a title
  // the notice is dropped.
  DLCDownloader::OnContentRefreshed().Connect(nullptr, [] {
    if (SceneStarter* const title = SceneStarter::Instance())
      title->m_refreshGallery = title->m_refreshExtras = true;
  });
}

}  // namespace

void WireFloors() {
  WireServices();
  WirePlatform();
  WireTitle();
  PopupService::Hooks().closeStoryScreen = CloseStoryScreen;
  // A second listener on the signal that WirePlatform also uses. It ignores the id, because the
  // check concerns the achievements as a whole.
  GameData::OnAchivementClaimed().Connect(
      nullptr, [](const std::string&) { AchievementManager::CheckAchievementAllUnlocked(); });
}

}  // namespace hm
