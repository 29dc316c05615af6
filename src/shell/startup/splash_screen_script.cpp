/*
 * Shows the first splash for its duration, waits for the parent's m_isLoadingDone, fades out the
 * picture and then the background, and reports through m_onSplashDone. Only then is the popup
 * queued for closing.
 */
#include "shell/startup/splash_screen_script.h"

#include "engine/scene/fields.h"
#include "framework/tasks/task.h"
#include "media/popups/popup_service.h"
#include "media/tweens/tween_fade.h"
#include "shell/title/scene_starter.h"

namespace hm {
namespace {

constexpr float kFadeSeconds = 2;
constexpr float kPollSeconds = 1;

}  // namespace

HM_COMPONENT(SplashScreenScript);

void SplashSequence::Describe(Fields& fields) {
  fields.Required("object", m_SplashObject);
  fields.Required("duration", m_Duration);
}

void SplashScreenScript::Describe(Fields& fields) {
  fields.Records("Splash", m_SplashSequence);
  fields.Required("spriteObjectFade", m_SpriteObjectFade);
  fields.Required("blackBackground", m_Blackbackground);
}

void SplashScreenScript::Init(SceneStarter& parent) {
  m_parent = parent;
  // An empty list throws here, before Play reads its front.
  m_SplashSequence.at(0).m_SplashObject->SetActive(true);
  StartTask(*this, Play());
}

Routine SplashScreenScript::Play() {
  m_parent->m_onSplashDone = false;
  // Loading is looked at only after this time, and then once a second: a load that ends 0.2
  // seconds after a look is noticed about 0.8 seconds later.
  co_await Seconds(m_SplashSequence.front().m_Duration);
  while (!m_parent->m_isLoadingDone) co_await Seconds(kPollSeconds);
  co_await m_SpriteObjectFade->FadeOutRoutine(kFadeSeconds);
  co_await m_Blackbackground->FadeOutRoutine(kFadeSeconds);
  m_parent->m_onSplashDone = true;
  Service::Get<PopupService>().AddToCloseQueue(Owner());
}

}  // namespace hm
