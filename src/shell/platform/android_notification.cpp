/*
 * Schedules notifications under ids that the constructor reads from the preferences, or draws and
 * stores when there are none yet. Scheduling goes through Send, which looks up the type's id and
 * hands the notification to the platform.
 */
#include "shell/platform/android_notification.h"

#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/platform/platform.h"
#include "framework/services/runtime.h"
#include "media/text/localization_service.h"

namespace hm {
namespace {

// From the type ENERGY on.
constexpr std::string_view kIdPreferences[] = {"ENERGY_NOTIFY_KEY", "ONEDAY_NOTIFY_KEY",
                                               "SEVEN_DAY_NOTIFY_KEY", "MONTH_NOTIFY_KEY"};

// The clock's milliseconds are added to the random number in 64 bits, and the sum is then narrowed
// to an id.
int32_t DrawId() {
  const Engine& engine = Runtime::GetEngine();
  const auto milliseconds = static_cast<int64_t>(engine.clock().RealTime() * 1000);
  return static_cast<int32_t>(engine.random().Range(0, 0x3FFFFFFF) + milliseconds);
}

}  // namespace

AndroidNotification::AndroidNotification() {
  Preferences& prefs = Runtime::GetPreferences();
  // Counting starts at 1 because the default type has no preference. A stored 0 counts as not yet
  // drawn.
  for (size_t type = 1; const std::string_view key : kIdPreferences) {
    if (prefs.GetInt(key) == 0) prefs.SetInt(key, DrawId());
    notificationKeys[type++] = prefs.GetInt(key);
  }
  prefs.Save();
}

void AndroidNotification::DebugReusableNotification(const std::string& message, int64_t fireDate) {
  Send(NotificationType::DEFAULT, message, fireDate);
}

void AndroidNotification::ScheduleLocalNotification(NotificationType type, const std::string& message,
                                                    int64_t fireDate) {
  Send(type, message, fireDate);
  NotificationHandler::ScheduleLocalNotification(type, message, fireDate);
}

void AndroidNotification::ClearAllLocalNotifications() { Runtime::GetPlatform().CancelNotifications(); }

void AndroidNotification::Send(NotificationType type, const std::string& message, int64_t fireDate) {
  int32_t& id = notificationKeys.at(static_cast<size_t>(type));
  // The reference writes the new id back into the array, so later notifications of the type reuse
  // it during this run.
  if (id == 0) id = DrawId();
  Runtime::GetPlatform().ScheduleNotification(
      {.id = id, .title = Localized("GAME_TITLE"), .message = message, .fireTime = fireDate, .sound = true});
}

}  // namespace hm
