// Toasts: short notices with an icon at the edge of the screen. The list belongs to the scene, so none of
// them outlives it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace hm {

class Image;
class Template;
class Text;
class TweenFade;

class VNToastSingleNotifScript : public Component {
 public:
  void Describe(Fields& fields) override;

  void Init(std::string_view text, std::string_view iconPath, float duration);
  void ForceDisappear();

 private:
  void FadeCallback();
  Routine WaitAndFadeOut();

  Ref<Text> m_text;
  Ref<Image> m_icon;
  Ref<TweenFade> m_fadeScript;
  RoutineHandle waitTask;
  float m_duration = 0;
};

class VNToastScript : public Component {
 public:
  // In place of a duration in seconds: the toasts that stay until they are removed. 0 stays for good.
  static constexpr int kAutoMode = -1;
  static constexpr int kSkipMode = -2;
  static constexpr int kMinigame = -3;

  // The list in use; made when the scene has none.
  static VNToastScript& m_VNToastController();

  void Describe(Fields& fields) override;

  void InitiateNewNotification(std::string_view text, std::string_view iconPath, float duration);
  void ForceCreateNewNotification(std::string_view text, std::string_view iconPath, float duration);
  void ForceDisappearNotification(int whichNotif);
  void GiveObject(VNToastSingleNotifScript& notification, float duration);

 private:
  void Awake() override;
  void Show(VNToastSingleNotifScript& toast, std::string_view text, std::string_view iconPath,
            float duration);
  // Null for a duration that is no mode.
  Ref<VNToastSingleNotifScript>* PersistentToast(float mode);

  Ref<Object> m_NotificationsTransform;
  std::shared_ptr<Template> m_SingleNotification;
  std::vector<Ref<VNToastSingleNotifScript>> m_NotificationObjects;
  Ref<VNToastSingleNotifScript> m_CurrentAutoNextNotification;
  Ref<VNToastSingleNotifScript> m_CurrentSkipNotification;
  Ref<VNToastSingleNotifScript> m_QTENotification;
};

}  // namespace hm
