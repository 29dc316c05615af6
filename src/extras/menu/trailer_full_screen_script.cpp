/*
 * Runs as a chain of callbacks: Init fades in, OnStart stops the music and shows the video, OnEnd
 * fades out, and OnDoneFadeOutEnd starts the title music and closes the popup. The chandelier's
 * sound is toggled once in OnStart and once at the end, so both steps must run exactly once for it
 * to finish as it began.
 */
#include "extras/menu/trailer_full_screen_script.h"

#include "engine/scene/fields.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "stage/effects/rotation_ping_pong_script.h"

namespace hm {
namespace {

constexpr float kFadeSeconds = 1;

}  // namespace

HM_COMPONENT(TrailerFullScreenScript);

void TrailerFullScreenScript::Describe(Fields& fields) { fields.Required("blackBG", blackBG); }

void TrailerFullScreenScript::Init(RotationPingPongScript* chandelierScript) {
  chandelier = chandelierScript;
  Service::Get<PopupService>().FadeIn(kFadeSeconds, MakeAction(this, &TrailerFullScreenScript::OnStart));
}

void TrailerFullScreenScript::OnStart() {
  if (chandelier) chandelier->ToggleSound();
  blackBG->SetActive(true);
  Service::Get<SoundService>().stopBGM();

  PopupService& popups = Service::Get<PopupService>();
  popups.FadeOut(kFadeSeconds);
  // When the video cannot be shown, the chain is carried on by hand, so that the popup still
  // restores the music and closes.
  if (!popups.ShowVideoCanvas("openingsmall", MakeAction(this, &TrailerFullScreenScript::OnEnd))) OnEnd();
}

void TrailerFullScreenScript::OnEnd() {
  Service::Get<PopupService>().FadeOut(kFadeSeconds,
                                       MakeAction(this, &TrailerFullScreenScript::OnDoneFadeOutEnd));
  blackBG->SetActive(false);
}

void TrailerFullScreenScript::OnDoneFadeOutEnd() {
  if (chandelier) chandelier->ToggleSound();
  Service::Get<SoundService>().playBGM("HollowmereMainTheme");
  Service::Get<PopupService>().Close(Owner());
}

}  // namespace hm
