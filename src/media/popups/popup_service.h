// Opens popups by layout name and keeps them on a stack, each drawn above those before it. It also answers
// the back key and owns the overlays that outlive scenes: the black cover, the input blocker and the debug
// overlay. A popup belongs to the scene; it leaves the stack when its object goes, however that happens.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/korv_action.h"
#include "framework/services/service.h"

namespace hm {

class DLCDownloader;
class RotationPingPongScript;
class SceneStarter;
class TweenFade;
class VNQuicktimeEventControl;
class VNToastScript;
struct VNEndingsItems;
struct VNItem;

struct PopupObj {
  Ref<Object> object;
  std::string layout;
  bool manualExit = false;  // Whether the back key may close it.
};

class PopupService : public CSingleton {
 public:
  // What the back key needs of higher floors; the app fills it in.
  struct Wiring {
    std::function<bool()> closeStoryScreen;  // Asked first; true when it closed one.
    std::function<void()> closeTitlePanel;   // Asked when no popup is open.
  };
  static Wiring& Hooks();

  // Null when there is no such layout.
  Object* CreateUiLayer(std::string_view uilayerName, bool aboveEverthing, bool manualExit);

  // Closes the popup that `part` belongs to, wherever it is on the stack: how a popup closes itself.
  void Close(Object& part);
  // The same, with everything that was opened after it.
  void CloseWithThoseAbove(Object& part);
  void CloseTopestPopup();
  void CloseAllPopups();
  // It will close together with the popup just above it.
  void AddToCloseQueue(Object& obj) { toClose = obj; }

  // Bottom first.
  const std::vector<PopupObj>& OpenPopups();
  int CurrentLayer() { return static_cast<int>(OpenPopups().size()); }

  // The black cover. A time of 0 means half a second. A fade takes the place of one that is running, and its
  // callback that of one still waiting; the callback is called once, with (true).
  void FadeIn(float fadingTime, KorvAction callback = {}) { Fade(0, 1, fadingTime, std::move(callback)); }
  void FadeOut(float fadingTime, KorvAction callback = {}) { Fade(1, 0, fadingTime, std::move(callback)); }
  Object& FadeObject();
  TweenFade& FadeComponent();

  // Blocks the scene's own interface, but no popup.
  void ForceTransitionBlocking(bool isEnabled) { ForceTransitionBlock().SetActive(isEnabled); }
  Object& ForceTransitionBlock() { return Overlay(m_forceTransitionBlock, "ForceTransitionBlock"); }

  void ShowDebugInfo(bool isShow) { Overlay(m_DebugInfoObject, "DebugInfo").SetActive(isShow); }

  void ShowToast(std::string_view text, std::string_view imagePath, float duration);
  VNToastScript& ToastObject();

  // The catalogue. Each answers the popup, or null when its layout is missing.
  Object* ShowConfirmationCanvas(std::string_view message, KorvAction yesAction, KorvAction noAction = {});
  Object* ShowNotificationCanvas(std::string_view message, std::string_view buttonText,
                                 KorvAction yesAction = {});
  Object* ShowWarningCanvas(std::string_view message, KorvAction yesAction, KorvAction noAction = {});
  Object* ShowVideoCanvas(std::string_view path, KorvAction callback, float xpos = 0, float ypos = 0);
  Object* ShowOptionsCanvas() { return OpenAndLog("MobileOptionsCanvas", "Options Canvas loaded"); }
  Object* ShowRelationshipPopup() { return CreateUiLayer("MobileRelationshipCanvas", true, true); }
  Object* ShowControlsPopup() { return CreateUiLayer("ControlsCanvas", true, true); }
  Object* ShowControls() { return ShowControlsPopup(); }
  Object* ShowEndOfDemoCanvas() { return CreateUiLayer("EndingOfDemoCanvas", true, false); }
  Object* ShowExtrasCanvas() { return OpenAndLog("ExtrasCanvas", "Extras Canvas loaded"); }
  Object* ShowGalleryCanvas() { return OpenAndLog("GalleryCanvas", "Gallery Canvas loaded"); }
  Object* ShowSideBarCanvas() { return OpenAndLog("SideBarCanvas", "SideBar Canvas loaded"); }
  Object* EndDemo() { return CreateUiLayer("EndDemoCanvas", true, false); }
  Object* ShowErrorPopup(bool aboveEverything) { return ShowGeneralInfoPopup(aboveEverything); }
  Object* ShowGeneralInfoPopup(bool aboveEverything) {
    return CreateUiLayer("General_InfoPopup", aboveEverything, false);
  }
  DLCDownloader* ShowDLCDownloadCanvas();  // Defined with the downloader.

  // These start screens of higher floors, and are defined in app/popup_catalogue.cpp.
  Object* ShowSaveLoadCanvas(bool isLoad, KorvAction callback = {});
  Object* ShowCreditsCanvas(KorvAction OnEnd, bool isFromExtras);
  Object* ShowTitleTransitionPopup(std::string_view text, KorvAction callback);
  Object* ShowInGameTitleCanvas(std::string_view text, std::string_view subtext, KorvAction callback);
  Object* ShowGalleryFullScreen(std::string_view resourcePath, float posX, float posY,
                                std::string_view action, int32_t itemType);
  Object* ShowGalleryFocusObjectFullScreen(std::string_view resourcePath);
  Object* ShowExtrasEpilogue(const VNEndingsItems& item);
  Object* ShowTrailerFullScreen(RotationPingPongScript* chandelierScript);
  VNQuicktimeEventControl* ShowQuickTimeEvent(const VNItem& p_item);
  Object* ShowGameOverCanvas();
  Object* ShowSplashScreenCanvas(SceneStarter& scenestarter);
  Object* ShowEndOfGameHollowmereCanvas(bool fromExtras);
  Object* ShowAchievementCanvas();

  // The busy count. No screen supplies an indicator, a blocking object or named layers.
  void ShowPolling() { ++m_showPollingCount; }
  void HidePolling() { m_showPollingCount = std::max(m_showPollingCount - 1, 0); }
  bool IsPolling() const { return m_showPollingCount > 0; }
  Object* Polling() const { return m_pollingObject.Get(); }
  bool IsBlocking() const { return m_blockingObject && m_blockingObject->ActiveSelf(); }
  void CleanLayerMap();

  // On the top popup's camera.
  void ApplyBlurEffect() { SetBlur(true); }
  void removeBlurEffect() { SetBlur(false); }

  Ref<Object> toClose;

 private:
  static constexpr bool kBackKeyCloses = true;
  static constexpr bool kClosesItself = false;

  void Update() override;
  void OnBackKey();

  // Opens a layout above everything and calls Init with `args` on its component of type Screen.
  template <class Screen, class... Args>
  Object* Open(std::string_view layout, bool manualExit, Args&&... args) {
    Object* const popup = CreateUiLayer(layout, true, manualExit);
    if (popup) Ref(popup->GetComponentInChildren<Screen>())->Init(std::forward<Args>(args)...);
    return popup;
  }
  Object* OpenAndLog(std::string_view layout, std::string_view line);

  // The place on the stack of the popup that `part` belongs to; the stack's size when there is none.
  size_t PlaceOf(const Object& part);
  void CloseAt(size_t place);

  Object& Overlay(Ref<Object>& overlay, std::string_view name);
  void Fade(float from, float to, float fadingTime, KorvAction callback);
  void SetBlur(bool enabled);

  std::vector<PopupObj> m_popupStack;
  int m_currentAboveEverythingDepth = 1001;
  int m_showPollingCount = 0;
  Ref<Object> m_pollingObject;
  Ref<Object> m_blockingObject;
  std::map<std::string, Ref<Object>> m_layerMap;
  Ref<Object> m_fadeObject;
  Ref<TweenFade> m_fadeComponent;
  Ref<Object> m_forceTransitionBlock;
  Ref<Object> m_DebugInfoObject;
  KorvAction m_fadeCallback;
};

}  // namespace hm
