// Local notifications through the platform. Each type keeps one id for the life of the installation, so that
// a newer notification replaces an older one of its type. The service host owns it.
#pragma once

#include <array>

#include "framework/services/notification_handler.h"

namespace hm {

class AndroidNotification : public NotificationHandler {
 public:
  AndroidNotification();

  void DebugReusableNotification(const std::string& message, int64_t fireDate) override;
  void ScheduleLocalNotification(NotificationType type, const std::string& message,
                                 int64_t fireDate) override;
  void ClearAllLocalNotifications() override;

 private:
  void Send(NotificationType type, const std::string& message, int64_t fireDate);

  // By type. The default type's is 0 until its first use, and is not stored.
  std::array<int32_t, static_cast<size_t>(NotificationType::MAX)> notificationKeys{};
};

}  // namespace hm
