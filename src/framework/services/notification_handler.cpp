/*
 * The base handler delivers nothing: scheduling only logs the type, UTC time and message, without
 * asking for the log file.
 */
#include "framework/services/notification_handler.h"

#include <fmt/chrono.h>

#include "framework/services/d.h"

namespace hm::inline KorvBase {

void NotificationHandler::ScheduleLocalNotification(NotificationType type, const std::string& message,
                                                    int64_t fireDate) {
  // Indexed by the enum's value, so the order must follow NotificationType.
  static constexpr const char* kNames[] = {"DEFAULT", "ENERGY", "ONE_DAY", "SEVEN_DAY", "MONTH", "MAX"};
  D::Log(fmt::format("Scheduling notification {} at {:%Y-%m-%d %H:%M:%S} : {}",
                     kNames[static_cast<int>(type)], fmt::gmtime(fireDate), message));
}

}  // namespace hm::inline KorvBase
