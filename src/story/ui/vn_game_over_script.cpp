/*
 * Fades the popup in and connects its two buttons, which do nothing while a scene is loading.
 * Continuing loads the checkpoint slot through VNSaveLoadHandler; quitting restarts through the
 * scene service, but only after the player confirms. An accepted press plays a click and is
 * reported as a usage event before it is acted on.
 */
#include "story/ui/vn_game_over_script.h"

#include "engine/engine.h"
#include "engine/io/usage_events.h"
#include "engine/scene/fields.h"
#include "engine/ui/control.h"
#include "framework/services/game_constants.h"
#include "framework/utilities/game_status.h"
#include "media/popups/popup_service.h"
#include "media/scenes/scene_service.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "media/tweens/tween_fade.h"
#include "story/ui/vn_save_load_handler.h"

namespace hm {

HM_COMPONENT(VNGameOverScript);

void VNGameOverScript::Describe(Fields& fields) {
  fields.Required("m_continueButton", m_continueButton);
  fields.Required("m_quitButton", m_quitButton);
}

void VNGameOverScript::Init() {
  // An existing fade is reused if the object has one, with its range set to go from transparent to
  // opaque.
  TweenFade& fade = Owner().GetOrAddComponent<TweenFade>();
  fade.fromAlpha = 0;
  fade.toAlpha = 1;
  fade.ForceExecuteFade();
}

void VNGameOverScript::Start() {
  m_continueButton->onClick.Connect(this, [this] { Continue(); });
  m_quitButton->onClick.Connect(this, [this] { Quit(); });
}

void VNGameOverScript::Continue() {
  // Without this check a second tap during the load would report the choice again and begin
  // another load.
  if (GameStatus::Current().LoadingScene) return;
  Report("Continue");
  VNSaveLoadHandler::LoadGameFlow(GameConstants::GAME_CHECKPOINT_SAVE_SLOT);
}

void VNGameOverScript::Quit() {
  if (GameStatus::Current().LoadingScene) return;
  Report("Quit");
  Service::Get<PopupService>().ShowConfirmationCanvas(Localized("gameoverQuitMsg"),
                                                      MakeAction(this, &VNGameOverScript::onQuitYes));
}

void VNGameOverScript::onQuitYes() { Service::Get<SceneService>().Restart(""); }

void VNGameOverScript::Report(std::string choice) {
  SoundService::PlayClick();
  engine().usageEvents().Report("quicktimefailedchoice", {{"Choice", std::move(choice)}});
}

}  // namespace hm
