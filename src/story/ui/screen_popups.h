// What the popups share that open both in the story and at the title.
#pragma once

#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {

// The story keeps track of its open screen, so there the closing goes through it.
inline void CloseScreen(Object& popup) {
  SoundService::PlayClick();
  if (VNManager* const story = VNManager::Instance()) story->ChangePopup(VNPopupScreen::NONE);
  Service::Get<PopupService>().Close(popup);
}

inline void ShowNotice(std::string_view messageKey) {
  Service::Get<PopupService>().ShowNotificationCanvas(Localized(messageKey), Localized("okText"));
}

}  // namespace hm
