// The app's first scene: it opens the title once the app may read the device's storage. Its texts are
// English, because the text databases are among what it may not read yet.
#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "framework/services/korv_action.h"

namespace hm {

class VNConfirmationScript;

class MobileSpecialSplashScreenScript : public Component {
 public:
  static constexpr char kPermission[] = "android.permission.READ_EXTERNAL_STORAGE";

  void Describe(Fields& fields) override;

  void CheckAndroidPermission();
  void OnGrantPermission();
  void OnFinishPermission(bool doWait) { StartRoutine(FinishTask(doWait)); }
  void RedirectToSettings();

 private:
  void Awake() override;
  void Ask(std::string_view message, std::string_view yesText, KorvAction yesAction);
  void OnDenied();
  Routine FinishTask(bool doWait);

  Ref<VNConfirmationScript> m_SpecialAndroidConfirmationCanvas;
};

}  // namespace hm
