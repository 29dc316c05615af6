// Where a store's or a vendor's services attach in a build that has them. This build has none, so they take
// their calls and do nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/services/service.h"

namespace hm {

// The platform's own achievements.
class GooglePlayService : public CSingleton {
 public:
  GooglePlayService();

  void Init() { isInitialized = true; }
  void setAchivement(std::string_view /*achivementID*/) {}

  bool isInitialized = false;
  std::vector<std::string> GP_ACHIVEMENTS_ID;  // By achievement number, from 1.
};

namespace AnalyticsManager {
inline void Init() {}
inline void trackInstall() {}
}  // namespace AnalyticsManager

class SteamInitializedCallbacks : public Component {};

}  // namespace hm
