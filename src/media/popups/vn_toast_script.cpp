/*
 * Shows toasts in a list, taking a hidden one before making another. Show fills a toast and fades
 * it in; the end of that fade starts the wait, the end of the wait starts the fade-out, and the
 * end of that hides the toast for reuse. Toasts with a mode in place of a duration skip the wait
 * and are remembered in one slot per mode, through which they are removed.
 */
#include "media/popups/vn_toast_script.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "media/tweens/tween_fade.h"

namespace hm {
namespace {

struct ListInUse {
  Ref<VNToastScript> list;
};

}  // namespace

HM_COMPONENT(VNToastSingleNotifScript);
HM_COMPONENT(VNToastScript);

void VNToastSingleNotifScript::Describe(Fields& fields) {
  fields.Required("text", m_text);
  fields.Required("icon", m_icon);
  fields.Required("fadeScript", m_fadeScript);
}

void VNToastSingleNotifScript::Init(std::string_view text, std::string_view iconPath, float duration) {
  m_fadeScript->finishAction = MakeAction(this, &VNToastSingleNotifScript::FadeCallback);
  Owner().SetActive(true);
  m_text->SetText(std::string(text));

  const auto icon = Service::Get<AssetService>().GetSharedAsset("ToastIcons/" + std::string(iconPath));
  m_icon->SetEnabled(icon != nullptr);
  if (!icon) {
    m_fadeScript->setAlpha(1);
    return D::Error(fmt::format("Error while initializing Toast image not found. Image:{}", iconPath));
  }
  m_icon->SetSprite(icon);
  m_duration = duration;
  // A wait left from an earlier showing would fade out the new text too soon.
  waitTask.Stop();
  // The direction has to be set before the fade starts, as FadeCallback reads it to tell which
  // fade has ended.
  m_fadeScript->isInverse = false;
  m_fadeScript->ForceExecuteFade();
}

void VNToastSingleNotifScript::ForceDisappear() {
  m_fadeScript->isInverse = true;
  m_fadeScript->ForceExecuteFade();
}

void VNToastSingleNotifScript::FadeCallback() {
  if (m_fadeScript->isInverse) {
    // Being inactive is what marks a toast as free for InitiateNewNotification.
    Owner().SetActive(false);
  } else if (m_duration > 0) {
    waitTask = StartRoutine(WaitAndFadeOut());
  }
}

Routine VNToastSingleNotifScript::WaitAndFadeOut() {
  co_await Seconds(m_duration);
  ForceDisappear();
}

VNToastScript& VNToastScript::m_VNToastController() {
  const Ref<VNToastScript>& list = Runtime::Static<ListInUse>().list;
  // The Awake of the new list stores it in the same static that the reference above is bound to,
  // so the reference is filled when it is returned.
  if (!list) Runtime::GetEngine().scene().Instantiate("Persistent/ToastList");
  return *list;
}

void VNToastScript::Describe(Fields& fields) {
  fields.Required("notificationsTransform", m_NotificationsTransform);
  fields.Required("singleNotification", m_SingleNotification);
}

void VNToastScript::Awake() { Runtime::Static<ListInUse>().list = this; }

void VNToastScript::InitiateNewNotification(std::string_view text, std::string_view iconPath,
                                            float duration) {
  // A second auto or skip toast is refused while its slot is taken; a minigame toast goes on and
  // displaces the earlier one in GiveObject.
  if (const auto* shown = PersistentToast(duration); shown && *shown && duration != kMinigame) return;
  for (const Ref<VNToastSingleNotifScript>& toast : m_NotificationObjects) {
    // A toast that is still fading out is active, so it is not taken.
    if (!toast->Owner().ActiveSelf()) return Show(*toast, text, iconPath, duration);
  }
  ForceCreateNewNotification(text, iconPath, duration);
}

void VNToastScript::ForceCreateNewNotification(std::string_view text, std::string_view iconPath,
                                               float duration) {
  const Ref<Object> object =
      engine().scene().Instantiate(*m_SingleNotification, m_NotificationsTransform.Get());
  Show(*m_NotificationObjects.emplace_back(object->GetComponent<VNToastSingleNotifScript>()), text, iconPath,
       duration);
}

void VNToastScript::ForceDisappearNotification(int whichNotif) {
  // The slot is emptied at once, not when the fade ends, so the next toast of this mode is not
  // refused.
  if (auto* shown = PersistentToast(whichNotif); shown && *shown)
    std::exchange(*shown, nullptr)->ForceDisappear();
}

void VNToastScript::GiveObject(VNToastSingleNotifScript& notification, float duration) {
  auto* const shown = PersistentToast(duration);
  if (!shown) return;
  // Nothing could remove the toast that this one displaces.
  if (*shown && *shown != &notification) (*shown)->ForceDisappear();
  *shown = notification;
}

void VNToastScript::Show(VNToastSingleNotifScript& toast, std::string_view text, std::string_view iconPath,
                         float duration) {
  // A reused toast still has its old place among the children, so it is moved to the end: with
  // four children, to index 3.
  toast.Owner().SetSiblingIndex(m_NotificationsTransform->Children().size() - 1);
  toast.Init(text, iconPath, duration);
  GiveObject(toast, duration);
}

Ref<VNToastSingleNotifScript>* VNToastScript::PersistentToast(float mode) {
  // The modes are small whole numbers, which a float holds exactly, so == is reliable here; 2.5
  // seconds matches none.
  if (mode == kAutoMode) return &m_CurrentAutoNextNotification;
  if (mode == kSkipMode) return &m_CurrentSkipNotification;
  return mode == kMinigame ? &m_QTENotification : nullptr;
}

}  // namespace hm
