// A node of a queue or tree of tasks: it wraps one task and answers for it.
#pragma once

#include "framework/tasks/task.h"

namespace hm::inline KorvBase {

class ForwardingTask : public Task {
 public:
  explicit ForwardingTask(TaskPtr task) : Task(task->host()), m_task(std::move(task)) {}
  explicit ForwardingTask(Component* host, Routine routine = {})
      : ForwardingTask(Create(host, std::move(routine), false)) {}

  bool Running() const override { return m_task->Running(); }
  bool Paused() const override { return m_task->Paused(); }
  Routine& routine() override { return m_task->routine(); }
  void setRoutine(Routine routine) override { m_task->setRoutine(std::move(routine)); }
  Component* host() const override { return m_task->host(); }
  void setHost(Component* host) override { m_task->setHost(host); }
  float speed() const override { return m_task->speed(); }
  void setSpeed(float targetSpeed) override { m_task->setSpeed(targetSpeed); }
  void Start() override { m_task->Start(); }
  void Pause() override { m_task->Pause(); }
  void UnPause() override { m_task->UnPause(); }
  void Kill() override { m_task->Kill(); }
  using Task::Kill;

 protected:
  TaskPtr m_task;
};

}  // namespace hm::inline KorvBase
