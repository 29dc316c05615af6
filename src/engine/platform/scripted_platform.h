// A platform for tests and the driver: it answers as its script says, notes what it was asked, and touches
// nothing outside the process.
#pragma once

#include <set>
#include <utility>

#include "engine/platform/platform.h"

namespace hm {

// Answers from `script` and writes what was asked into `record`, so a test sets the one and reads
// the other. Requests with a callback pass through Answer, which queues the reply and, unless the
// script holds answers, delivers it before the request returns. A held reply reads the script when
// DeliverAnswers runs, so a change made in between counts.
class ScriptedPlatform final : public Platform {
 public:
  struct Script {
    DeviceFacts device{"scripted", "Scripted Device", "Handheld", "0123456789abcdef0123456789abcdef", 4096};
    Reachability network = Reachability::LocalAreaNetwork;
    std::set<std::string> missingPermissions;
    bool grantsRequests = true;
    std::string reviewRequestError;
    std::string reviewLaunchError;
    bool holdsAnswers = false;  // Callbacks then wait for DeliverAnswers.
  } script;

  struct Record {
    std::vector<std::string> requestedPermissions;
    std::vector<std::string> openedAddresses;
    std::vector<LocalNotification> notifications;
    int appSettingsOpened = 0;
    int reviewsLaunched = 0;
    bool neverSleep = false;
    Orientations orientations;
  } record;

  // The list is emptied before the calls, so a callback may make a new request without disturbing
  // the loop. While answers are held, the reply to that request waits for the next DeliverAnswers.
  void DeliverAnswers() {
    for (const auto& answer : std::exchange(m_held, {})) answer();
  }

  const DeviceFacts& Device() const override { return script.device; }
  Reachability Network() const override { return script.network; }

  bool HasPermission(const std::string& permission) const override {
    return !script.missingPermissions.contains(permission);
  }

  void RequestPermissions(const std::vector<std::string>& permissions, PermissionCallback granted,
                          PermissionCallback denied) override {
    for (const std::string& permission : permissions) {
      record.requestedPermissions.push_back(permission);
      // The permission and both callbacks are copied, since the caller's list may be gone when a
      // held reply runs.
      Answer([=, this] {
        // With grants off, only a permission listed as missing is denied; one that was never
        // missing is still granted.
        if (script.grantsRequests) script.missingPermissions.erase(permission);
        (HasPermission(permission) ? granted : denied)(permission);
      });
    }
  }

  void RequestReviewFlow(ReviewCallback answered) override {
    Answer([=, this] { answered(script.reviewRequestError); });
  }

  void LaunchReviewFlow(ReviewCallback ended) override {
    ++record.reviewsLaunched;
    Answer([=, this] { ended(script.reviewLaunchError); });
  }

  void OpenAppSettings() override { ++record.appSettingsOpened; }
  void ScheduleNotification(const LocalNotification& note) override { record.notifications.push_back(note); }
  void CancelNotifications() override { record.notifications.clear(); }
  void SetNeverSleep(bool neverSleep) override { record.neverSleep = neverSleep; }
  void SetOrientations(Orientations allowed) override { record.orientations = allowed; }

 private:
  bool Launch(const std::string& address) override {
    record.openedAddresses.push_back(address);
    return true;
  }

  void Answer(std::function<void()> answer) {
    // Queued even when answered at once, so replies held earlier go out first after holding is
    // switched off.
    m_held.push_back(std::move(answer));
    if (!script.holdsAnswers) DeliverAnswers();
  }

  std::vector<std::function<void()>> m_held;
};

}  // namespace hm
