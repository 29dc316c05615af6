// The close button of a popup that opens both in the story and at the title.
#pragma once

#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {

// The story keeps track of its open screen, so there the closing goes through it.
inline void CloseScreen(Object& popup) {
  SoundService::PlayClick();
  if (VNManager* const story = VNManager::Instance()) story->ChangePopup(VNPopupScreen::NONE);
  Service::Get<PopupService>().Close(popup);
}

}  // namespace hm
