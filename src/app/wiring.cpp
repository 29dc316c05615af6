#include "app/wiring.h"

#include "media/popups/popup_service.h"
#include "state/records/game_data.h"
#include "story/achievement_manager.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {
namespace {

bool CloseStoryScreen() {
  VNManager* const story = VNManager::Instance();
  if (!story || story->IsDownloading() || story->UIManager().CurrentPopupScreen() == VNPopupScreen::NONE)
    return false;
  story->ChangePopup(VNPopupScreen::NONE);
  return true;
}

}  // namespace

void WireFloors() {
  PopupService::Hooks().closeStoryScreen = CloseStoryScreen;
  GameData::OnAchivementClaimed().Connect(
      nullptr, [](const std::string&) { AchievementManager::CheckAchievementAllUnlocked(); });
}

}  // namespace hm
