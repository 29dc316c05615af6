/*
 * Opens popups from layouts and tracks them on a stack that is pruned only when it is read through
 * OpenPopups. Closing destroys a popup's object but leaves its entry, so a place found by PlaceOf
 * stays valid while several popups are closed in a row. The back key is offered to the story
 * screen first, then to the title panel or the top popup. Fades share one cover and one callback
 * slot, and the overlays are made at first use.
 */
#include "media/popups/popup_service.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/camera_effects.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "media/popups/vn_confirmation_script.h"
#include "media/popups/vn_toast_script.h"
#include "media/text/localization_service.h"
#include "media/tweens/tween_fade.h"
#include "media/video/korv_video_player.h"

namespace hm {
namespace {

constexpr float kDefaultFadeSeconds = 0.5f;

std::shared_ptr<Template> FindLayout(std::string_view name) {
  AssetService& assets = Service::Get<AssetService>();
  // The resources are asked only when no package of the UI layers holds the name.
  const auto package = assets.FindBundleOf(AssetBundleConstants::MOB_UI_LAYERS, name);
  return package ? package->Load<Template>(name) : assets.LoadFromResource("uilayers", name);
}

}  // namespace

PopupService::Wiring& PopupService::Hooks() { return Runtime::Static<Wiring>(); }

Object* PopupService::CreateUiLayer(std::string_view uilayerName, bool aboveEverthing, bool manualExit) {
  const std::shared_ptr<Template> layout = FindLayout(uilayerName);
  Object* const popup = layout ? engine().scene().Instantiate(*layout) : nullptr;
  if (!popup) return nullptr;
  popup->SetActive(true);

  m_popupStack.push_back({popup, std::string(uilayerName), manualExit});
  // The popup is already on the stack, so CurrentLayer counts it: with two open before, the new
  // one gets depth 3. Those above everything count on from 1001, the first getting 1002. That
  // counter never goes back, so a later one is ordered above an earlier one even after others have
  // closed.
  const int depth = aboveEverthing ? ++m_currentAboveEverythingDepth : CurrentLayer();
  if (Canvas* const canvas = popup->GetComponentInChildren<Canvas>()) canvas->SetOrder(depth);
  D::Log(fmt::format("Opened {} at depth {}, layer {}", uilayerName, depth, CurrentLayer()));
  return popup;
}

Object* PopupService::OpenAndLog(std::string_view layout, std::string_view line) {
  Object* const popup = CreateUiLayer(layout, true, kBackKeyCloses);
  if (popup) D::Log(line);
  return popup;
}

const std::vector<PopupObj>& PopupService::OpenPopups() {
  // An object can go with its scene as well as through Close, so entries are dropped here on
  // reading and not where objects are destroyed. A doomed object already counts as gone. The
  // result refers to the stack itself, so opening or pruning popups changes it under the caller.
  std::erase_if(m_popupStack, [](const PopupObj& popup) { return !popup.object || popup.object->Doomed(); });
  return m_popupStack;
}

size_t PopupService::PlaceOf(const Object& part) {
  const std::vector<PopupObj>& open = OpenPopups();
  // Climbs from the part through its parents, so a button deep inside a popup leads to the popup's
  // own object.
  for (const Object* object = &part; object; object = object->Parent()) {
    for (size_t place = 0; place < open.size(); ++place) {
      if (open[place].object == object) return place;
    }
  }
  return open.size();
}

void PopupService::CloseAt(size_t place) {
  if (place >= m_popupStack.size()) return;
  m_popupStack[place].object->Destroy();
  // With A, B and C open and B queued, closing C takes B along, while closing A does not. Only one
  // object can be queued at a time.
  if (place > 0 && m_popupStack[place - 1].object == toClose) std::exchange(toClose, nullptr)->Destroy();
}

void PopupService::Close(Object& part) { CloseAt(PlaceOf(part)); }

void PopupService::CloseWithThoseAbove(Object& part) {
  // With four popups open and a part of the second, places 1, 2 and 3 are closed. CloseAt removes
  // no entries, so the size holds still under the loop. A part of no popup starts at the size and
  // closes nothing.
  for (size_t place = PlaceOf(part); place < m_popupStack.size(); ++place) CloseAt(place);
}

void PopupService::CloseTopestPopup() {
  // The emptiness test also prunes, so the last place belongs to a popup that is still open.
  if (!OpenPopups().empty()) CloseAt(m_popupStack.size() - 1);
}

void PopupService::CloseAllPopups() {
  for (const PopupObj& popup : OpenPopups()) popup.object->Destroy();
}

void PopupService::Update() {
  if (engine().input().KeyPressed(kBackKey)) OnBackKey();
}

// One press reaches one taker at most. A top popup without manualExit uses it up: neither it nor a
// popup below it closes.
void PopupService::OnBackKey() {
  const Wiring& hooks = Hooks();
  if (hooks.closeStoryScreen && hooks.closeStoryScreen()) return;
  if (OpenPopups().empty()) {
    if (hooks.closeTitlePanel) hooks.closeTitlePanel();
  } else if (const PopupObj& top = m_popupStack.back(); top.manualExit) {
    // A popup with such a script decides for itself; a confirmation, for instance, takes the key
    // as Cancel.
    PopupObjBase* const script = top.object->GetComponent<PopupObjBase>();
    script ? script->ClosePopup() : CloseTopestPopup();
  }
}

Object& PopupService::Overlay(Ref<Object>& overlay, std::string_view name) {
  if (!overlay) {
    const auto layout = Service::Get<AssetService>().LoadFromResource("Persistent", name);
    overlay = layout ? engine().scene().Instantiate(*layout) : nullptr;
    // Without its template an overlay shows nothing, but whoever waits for a fade still goes on.
    if (!overlay) overlay = engine().scene().Create(std::string(name));
    // A fade to black may begin in one scene and be lifted in the next, so the cover must survive
    // the change.
    overlay->KeepAcrossScenes();
  }
  return *overlay;
}

Object& PopupService::FadeObject() { return FadeComponent().Owner(); }

TweenFade& PopupService::FadeComponent() {
  if (!m_fadeComponent) {
    m_fadeComponent = Overlay(m_fadeObject, "Fade").GetOrAddComponent<TweenFade>();
    // The slot is emptied before the callback runs, so a callback can start the next fade with a
    // callback of its own without losing it.
    m_fadeComponent->finishAction = {
        this, [this](const KorvArgs& param) { std::exchange(m_fadeCallback, {})(param); }};
  }
  return *m_fadeComponent;
}

// A fade-out requested while a fade-in stands at 0.4 runs from 0.4 to 0, not from 1, and the
// callback of the fade-in is dropped uncalled.
void PopupService::Fade(float from, float to, float fadingTime, KorvAction callback) {
  TweenFade& fade = FadeComponent();
  m_fadeCallback = std::move(callback);
  fade.fadeTime = fadingTime == 0 ? kDefaultFadeSeconds : fadingTime;
  // Taking over from where the running fade has got to avoids a flash.
  fade.fromAlpha = fade.Enabled() ? fade.alpha() : from;
  fade.toAlpha = to;
  fade.ForceExecuteFade();
}

void PopupService::CleanLayerMap() {
  std::erase_if(m_layerMap, [](const auto& entry) { return !entry.second; });
}

void PopupService::SetBlur(bool enabled) {
  // The popup on top at the moment of the call decides which camera changes; without a popup, or a
  // camera in it, nothing happens.
  Camera* const camera =
      OpenPopups().empty() ? nullptr : m_popupStack.back().object->GetComponentInChildren<Camera>();
  if (camera) camera->Owner().GetOrAddComponent<ScreenBlur>().SetEnabled(enabled);
}

void PopupService::ShowToast(std::string_view text, std::string_view imagePath, float duration) {
  ToastObject().InitiateNewNotification(text, imagePath, duration);
}

VNToastScript& PopupService::ToastObject() { return VNToastScript::m_VNToastController(); }

Object* PopupService::ShowConfirmationCanvas(std::string_view message, KorvAction yesAction,
                                             KorvAction noAction) {
  return Open<VNConfirmationScript>("MobileConfirmationCanvas", kBackKeyCloses, message, false, yesAction,
                                    noAction, Localized("yesConfirmButton"),
                                    Localized("cancelConfirmButton"));
}

Object* PopupService::ShowNotificationCanvas(std::string_view message, std::string_view buttonText,
                                             KorvAction yesAction) {
  // A notice has one answer, so there is no action for No, and ClosePopup would answer Yes. With
  // kClosesItself the back key passes it over.
  return Open<VNConfirmationScript>("MobileNotificationCanvas", kClosesItself, message, true, yesAction,
                                    KorvAction{}, buttonText);
}

Object* PopupService::ShowWarningCanvas(std::string_view message, KorvAction yesAction, KorvAction noAction) {
  return Open<VNConfirmationScript>("WarningCanvas", kBackKeyCloses, message, false, yesAction, noAction);
}

Object* PopupService::ShowVideoCanvas(std::string_view path, KorvAction callback, float, float) {
  return Open<KorvVideoPlayer>("VideoCanvas", kBackKeyCloses, path, true, true, KorvAction{}, callback);
}

}  // namespace hm
