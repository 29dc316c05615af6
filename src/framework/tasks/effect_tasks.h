// Tasks that last as long as a sound or a particle effect, and pause it when they are paused. A routine,
// where one is given, takes the place of playing and waiting.
#pragma once

#include "framework/tasks/task.h"

namespace hm {
class AudioSource;
class ParticleSystem;
}  // namespace hm

namespace hm::inline KorvBase {

class AudioTask : public Task {
 public:
  using Task::Task;
  AudioTask(Component* host, AudioSource& audioSource, Routine routine = {});

  AudioSource* audioSource() const { return m_audioSource.Get(); }

  void Pause() override;
  void UnPause() override;

 private:
  Routine PlaySound();

  Ref<AudioSource> m_audioSource;
};

class ParticleTask : public Task {
 public:
  using Task::Task;
  ParticleTask(Component* host, ParticleSystem& particleSystem, Routine routine = {});

  ParticleSystem* particleSystem() const { return m_particleSystem.Get(); }

  void Pause() override;
  void UnPause() override;

 private:
  Routine PlayEffect();

  Ref<ParticleSystem> m_particleSystem;
};

}  // namespace hm::inline KorvBase
