/*
 * Takes the player from the permission check to the title scene. Awake starts the check; a
 * permission already held leads straight to FinishTask, otherwise Ask puts up a prompt whose Yes
 * button opens the system's request. The answer leads either to FinishTask or to a second prompt
 * that offers the app's settings. Both prompts also offer to quit.
 */
#include "shell/startup/mobile_special_splash_screen_script.h"

#include "engine/engine.h"
#include "engine/platform/platform.h"
#include "engine/scene/fields.h"
#include "framework/services/d.h"
#include "media/popups/vn_confirmation_script.h"
#include "media/scenes/scene_service.h"

namespace hm {
namespace {

constexpr float kSecondsAfterGrant = 3;

}  // namespace

HM_COMPONENT(MobileSpecialSplashScreenScript);

void MobileSpecialSplashScreenScript::Describe(Fields& fields) {
  fields.Required("confirmation", m_SpecialAndroidConfirmationCanvas);
}

void MobileSpecialSplashScreenScript::Awake() {
  D::Log("starting");
  CheckAndroidPermission();
}

void MobileSpecialSplashScreenScript::CheckAndroidPermission() {
  const bool granted = engine().platform().HasPermission(kPermission);
  D::Log(granted ? "CHECKING PERMISSION: True" : "CHECKING PERMISSION: False");
  // Even here the scene is loaded from a routine, a frame later, and not from within Awake.
  if (granted) return OnFinishPermission(false);
  Ask("In order to play this game, you have to give permission to read and write data on your SD Card.",
      "Yes", MakeAction(this, &MobileSpecialSplashScreenScript::OnGrantPermission));
}

void MobileSpecialSplashScreenScript::OnGrantPermission() {
  // The answer may come after the component is gone, so the callbacks hold a Ref and test it.
  const Ref self(this);
  engine().platform().RequestPermissions(
      {kPermission},
      [self](const std::string&) {
        if (self) self->OnFinishPermission(true);
      },
      [self](const std::string&) {
        if (self) self->OnDenied();
      });
}

void MobileSpecialSplashScreenScript::OnDenied() {
  Ask("You have denied permission. You can change permission settings in the Settings -> Application -> The "
      "Hollowmere",
      "Fix", MakeAction(this, &MobileSpecialSplashScreenScript::RedirectToSettings));
}

void MobileSpecialSplashScreenScript::RedirectToSettings() { engine().platform().OpenAppSettings(); }

void MobileSpecialSplashScreenScript::Ask(std::string_view message, std::string_view yesText,
                                          KorvAction yesAction) {
  const KorvAction quit{this, [this](const KorvArgs&) { engine().Quit(); }};
  // One canvas serves both prompts, so each call gives it new texts and actions.
  m_SpecialAndroidConfirmationCanvas->Owner().SetActive(true);
  m_SpecialAndroidConfirmationCanvas->Init(message, false, std::move(yesAction), quit, yesText, "Quit");
}

// Without a wait the load comes on the next frame; after a grant through the prompt it comes three
// seconds later.
Routine MobileSpecialSplashScreenScript::FinishTask(bool doWait) {
  m_SpecialAndroidConfirmationCanvas->Owner().SetActive(false);
  if (doWait) {
    co_await Seconds(kSecondsAfterGrant);
  } else {
    co_await NextFrame();
  }
  engine().scene().Load(SceneService::MobileStartScene);
}

}  // namespace hm
