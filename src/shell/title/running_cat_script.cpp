/*
 * Runs the cat across the title and starts a new game once it is out of sight. InitiateCat resets
 * the flags, plays the sound and hides the cat; RunCat, called after a delay, shows it and lets
 * Update move it.
 */
#include "shell/title/running_cat_script.h"

#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "media/sound/sound_service.h"
#include "shell/title/scene_starter.h"

namespace hm {
namespace {

constexpr float kSecondsUnseen = 0.425f;  // It is heard first.
constexpr float kOutOfSight = 0.3f;

}  // namespace

HM_COMPONENT(RunningCatScript);

void RunningCatScript::Describe(Fields& fields) {
  fields.Required("moveSpeed", m_MoveSpeed);
  fields.Required("renderer", m_MeshRenderer);
  fields.Handler("RunCat", this, &RunningCatScript::RunCat);
}

void RunningCatScript::InitiateCat() {
  m_StartActivated = m_Run = false;
  m_GoLeft = true;
  Service::Get<SoundService>().PlayOneShot("gimmickcatSFX");
  m_MeshRenderer->SetEnabled(false);
  Invoke("RunCat", kSecondsUnseen);
}

void RunningCatScript::RunCat() {
  m_MeshRenderer->SetEnabled(true);
  m_Run = true;
}

void RunningCatScript::Update() {
  if (m_Run) {
    // The step follows the frame time: at speed 2, a frame of 0.02 seconds moves the cat by -0.04
    // on its way left.
    const float step = (m_GoLeft ? -m_MoveSpeed : m_MoveSpeed) * DeltaTime();
    transform().SetPosition(transform().Position() + Vec3(step, 0, 0));
  }
  const float x = transform().Position().x;
  if (!m_StartActivated && ((m_GoLeft && x < -kOutOfSight) || x > kOutOfSight)) StartFunction();
}

void RunningCatScript::StartFunction() {
  // Set first, so that the frames after this one do not start the game again.
  m_StartActivated = true;
  SceneStarter::StartNewGame();
}

}  // namespace hm
