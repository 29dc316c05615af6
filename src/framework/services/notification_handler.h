// Local notifications, as far as every platform shares them. The service host owns the run's handler.
#pragma once

#include <cstdint>
#include <string>

namespace hm::inline KorvBase {

// Dates are seconds since 1970, UTC.
class NotificationHandler {
 public:
  enum class NotificationType { DEFAULT, ENERGY, ONE_DAY, SEVEN_DAY, MONTH, MAX };

  virtual ~NotificationHandler() = default;

  virtual void DebugReusableNotification(const std::string& /*message*/, int64_t /*fireDate*/) {}
  virtual void ScheduleLocalNotification(NotificationType type, const std::string& message, int64_t fireDate);
  virtual void ClearAllLocalNotifications() {}
  virtual void ReschedAllLocalNotifications() {}

  void ReschedNotificationForEnergyFull() {}
  void ReschedNotificationForComeBackAndPlay() {}
};

}  // namespace hm::inline KorvBase
