// What the game asks of the device it runs on: permissions, the store's review flow, notifications, the
// browser, and facts about the device. Whoever starts the engine hands it one. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hm {

enum class SystemLanguage { Other, English, Russian, Chinese, ChineseSimplified, ChineseTraditional };

enum class Reachability { NotReachable, CarrierData, LocalAreaNetwork };

struct DeviceFacts {
  std::string name;
  std::string model;
  std::string type;      // "Desktop" or "Handheld".
  std::string uniqueId;  // The same at every start.
  int32_t memoryMegabytes = 0;
  SystemLanguage language = SystemLanguage::English;
};

// The ways in which the screen may turn by itself.
struct Orientations {
  bool portrait = true;
  bool portraitUpsideDown = true;
  bool landscapeLeft = true;
  bool landscapeRight = true;

  bool operator==(const Orientations&) const = default;
};

struct LocalNotification {
  int32_t id = 0;
  std::string title;
  std::string message;
  int64_t fireTime = 0;  // Seconds since 1970, UTC.
  bool sound = false;
};

// A callback may come at once or in a later frame, so it must hold what it captures by Ref.
class Platform {
 public:
  using PermissionCallback = std::function<void(const std::string& permission)>;
  using ReviewCallback = std::function<void(const std::string& error)>;  // Empty on success.

  virtual ~Platform() = default;

  virtual const DeviceFacts& Device() const = 0;
  virtual Reachability Network() const = 0;

  virtual bool HasPermission(const std::string& permission) const = 0;
  virtual void RequestPermissions(const std::vector<std::string>& permissions, PermissionCallback granted,
                                  PermissionCallback denied) = 0;

  // Opens this app's page of the system settings.
  virtual void OpenAppSettings() = 0;

  virtual void RequestReviewFlow(ReviewCallback answered) = 0;
  virtual void LaunchReviewFlow(ReviewCallback ended) = 0;

  virtual void ScheduleNotification(const LocalNotification& notification) = 0;
  virtual void CancelNotifications() = 0;

  virtual void SetNeverSleep(bool neverSleep) = 0;
  virtual void SetOrientations(Orientations allowed) = 0;

  // Opens a web address in the browser. Addresses come from servers too, so any but http and https is
  // refused.
  bool OpenUrl(const std::string& url);

  // Shows an existing folder in the file viewer.
  bool OpenFolder(const std::string& path);

 private:
  virtual bool Launch(const std::string& address) = 0;
};

}  // namespace hm
