// The platform of a Linux desktop: every permission is granted, a review succeeds at once, addresses open
// through xdg-open, and there are no notifications.
#pragma once

#include <string_view>
#include <vector>

#include "engine/platform/platform.h"

namespace hm {

class DesktopPlatform final : public Platform {
 public:
  DesktopPlatform();

  // For a game whose servers run on this machine and need no network.
  void AssumeReachable() { m_assumeReachable = true; }

  const DeviceFacts& Device() const override { return m_device; }
  Reachability Network() const override;
  bool HasPermission(const std::string&) const override { return true; }
  void RequestPermissions(const std::vector<std::string>& permissions, PermissionCallback granted,
                          PermissionCallback denied) override;
  void OpenAppSettings() override {}
  void RequestReviewFlow(ReviewCallback answered) override { answered(""); }
  void LaunchReviewFlow(ReviewCallback ended) override { ended(""); }
  void ScheduleNotification(const LocalNotification&) override {}
  void CancelNotifications() override {}
  void SetNeverSleep(bool neverSleep) override;
  void SetOrientations(Orientations) override {}

 private:
  bool Launch(const std::string& address) override;

  DeviceFacts m_device;
  bool m_assumeReachable = false;
  std::vector<int> m_launchers;  // Processes not yet reaped.
};

// The language of a locale name such as "zh_TW.UTF-8".
SystemLanguage LanguageOfLocale(std::string_view locale);

}  // namespace hm
