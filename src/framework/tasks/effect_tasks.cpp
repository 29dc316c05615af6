#include "framework/tasks/effect_tasks.h"

#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "framework/tasks/animation_extensions.h"

namespace hm::inline KorvBase {

AudioTask::AudioTask(Component* host, AudioSource& audioSource, Routine routine)
    : Task(host), m_audioSource(audioSource) {
  Task::setRoutine(routine.Done() ? PlaySound() : std::move(routine));
}

Routine AudioTask::PlaySound() {
  m_audioSource->Play();
  while (m_audioSource && m_audioSource->IsPlaying()) co_await NextFrame();
}

void AudioTask::Pause() {
  if (m_audioSource && m_audioSource->IsPlaying()) m_audioSource->Pause();
  Task::Pause();
}

void AudioTask::UnPause() {
  if (m_audioSource && !m_audioSource->IsPlaying()) m_audioSource->Resume();
  Task::UnPause();
}

ParticleTask::ParticleTask(Component* host, ParticleSystem& particleSystem, Routine routine)
    : Task(host), m_particleSystem(particleSystem) {
  Task::setRoutine(routine.Done() ? PlayEffect() : std::move(routine));
}

Routine ParticleTask::PlayEffect() {
  const float duration = m_particleSystem->Duration();
  m_particleSystem->SetLooping(false);
  m_particleSystem->Play();
  if (const Object* const parent = m_particleSystem->Owner().Parent()) {
    for (ClipAnimation* animation : parent->GetComponentsInChildren<ClipAnimation>()) {
      animation->SetPlayAutomatically(false);
      AnimationExtensions::Reset(animation);
      AnimationExtensions::TryPlayClip(animation);
    }
  }
  for (float elapsed = 0; elapsed < duration; elapsed += host()->DeltaTime()) co_await NextFrame();
}

void ParticleTask::Pause() {
  if (m_particleSystem) m_particleSystem->Pause();
  Task::Pause();
}

void ParticleTask::UnPause() {
  if (m_particleSystem && m_particleSystem->IsPaused()) m_particleSystem->Play();
  Task::UnPause();
}

}  // namespace hm::inline KorvBase
