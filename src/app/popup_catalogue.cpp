// The popup service's operations that start a screen of a floor above it.
#include "extras/ending/credits_controller.h"
#include "extras/ending/end_of_game.h"
#include "extras/epilogues/ending_vn.h"
#include "extras/gallery/gallery_viewers.h"
#include "extras/menu/trailer_full_screen_script.h"
#include "extras/menu/vn_achievement_script.h"
#include "framework/services/d.h"
#include "media/popups/popup_service.h"
#include "shell/startup/splash_screen_script.h"
#include "stage/minigames/vn_quicktime_event_control.h"
#include "story/ui/title_cards.h"
#include "story/ui/vn_game_over_script.h"
#include "story/ui/vn_save_load_handler.h"

namespace hm {
namespace {

// Writes the line only when there is a popup, and passes a null on unchanged, so it can wrap a
// call to Open without hiding a failure from the caller.
Object* Logged(Object* popup, std::string_view line) {
  if (popup) D::Log(line);
  return popup;
}

}  // namespace

// Like its neighbours, this gives Open the screen's type, the name of its canvas, a rule for
// closing and then the arguments of that screen. The template needs the complete type, which is
// why these bodies stand here and not beside the rest of the service, on a floor that must not
// include the screens.
Object* PopupService::ShowSplashScreenCanvas(SceneStarter& scenestarter) {
  return Open<SplashScreenScript>("MobileSplashCanvas", kClosesItself, scenestarter);
}

// The back key may close this one, unlike the screens opened with kClosesItself, which have to end
// on their own.
Object* PopupService::ShowSaveLoadCanvas(bool isLoad, KorvAction callback) {
  return Open<VNSaveLoadHandler>("MobileSaveLoadCanvas", kBackKeyCloses, isLoad, callback);
}

// The text is passed on as a view with no copy made here, so it must stay alive at least for the
// length of the call.
Object* PopupService::ShowTitleTransitionPopup(std::string_view text, KorvAction callback) {
  return Open<VNTitleTransitionScreen>("MobileTitleTransitionPopup", kClosesItself, text, callback);
}

Object* PopupService::ShowInGameTitleCanvas(std::string_view text, std::string_view subtext,
                                            KorvAction callback) {
  return Open<VNInGameTitleScript>("InGameTitleCanvas", kClosesItself, text, subtext, callback);
}

Object* PopupService::ShowGameOverCanvas() { return Open<VNGameOverScript>("GameOverCanvas", kClosesItself); }

// The item's value picks the canvas: a value of "Door" opens "QuicktimeEvents/Door". The caller
// gets the control inside the popup and not the popup itself, or null when nothing opened.
VNQuicktimeEventControl* PopupService::ShowQuickTimeEvent(const VNItem& p_item) {
  Object* const popup =
      Open<VNQuicktimeEventControl>("QuicktimeEvents/" + p_item.Value, kClosesItself, p_item);
  return popup ? popup->GetComponentInChildren<VNQuicktimeEventControl>() : nullptr;
}

Object* PopupService::ShowCreditsCanvas(KorvAction OnEnd, bool isFromExtras) {
  return Logged(Open<CreditsController>("CreditsCanvas", kClosesItself, OnEnd, isFromExtras),
                "Credits Canvas loaded");
}

// The path is relative to "BackgroundTemplate/", so "Hall" becomes "BackgroundTemplate/Hall". The
// item type arrives as a plain number and is cast without a range check, so it must be the value
// of a VNGalleryItemType.
Object* PopupService::ShowGalleryFullScreen(std::string_view resourcePath, float posX, float posY,
                                            std::string_view action, int32_t itemType) {
  return Open<GalleryFullScreenScript>("GallergyFullScreenCanvas", kClosesItself,
                                       std::string("BackgroundTemplate/").append(resourcePath), posX, posY,
                                       action, static_cast<VNGalleryItem::VNGalleryItemType>(itemType));
}

// No folder is put in front of the path here, unlike in ShowGalleryFullScreen, so the caller
// passes it in full.
Object* PopupService::ShowGalleryFocusObjectFullScreen(std::string_view resourcePath) {
  return Open<GalleryFocusObjectFullScreen>("GalleryFocusObjectFullScreenCanvas", kClosesItself,
                                            resourcePath);
}

Object* PopupService::ShowExtrasEpilogue(const VNEndingsItems& item) {
  return Logged(Open<EndingVN>("MobileEndingsPopup", kBackKeyCloses, item), "Endings VN loaded");
}

Object* PopupService::ShowAchievementCanvas() {
  return Logged(Open<VNAchievementScript>("AchievementCanvas", kBackKeyCloses), "Achievement Canvas loaded");
}

// The pointer is handed on without a test for null.
Object* PopupService::ShowTrailerFullScreen(RotationPingPongScript* chandelierScript) {
  return Open<TrailerFullScreenScript>("TrailerFullScreenCanvas", kClosesItself, chandelierScript);
}

Object* PopupService::ShowEndOfGameHollowmereCanvas(bool fromExtras) {
  return Open<EndOfGameHollowmereScript>("EndOfGameHollowmereCanvas", kBackKeyCloses, fromExtras);
}

}  // namespace hm
