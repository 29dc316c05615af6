// A routine that can be paused, killed, followed by sub-tasks, and awaited by anyone. A started task is kept
// alive by its host, so its handle may be dropped. Main thread only.
//
//   co_await StartTask(*this, FadeOut())->UntilDone();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace hm::inline KorvBase {

class Task;
using TaskPtr = std::shared_ptr<Task>;

class Task : public std::enable_shared_from_this<Task> {
 public:
  // A null host is the TaskManager.
  static TaskPtr Create(Routine routine, bool immediatelyStart = true);
  static TaskPtr Create(Component* host, Routine routine, bool immediatelyStart);

  // Tasks live in a shared_ptr, and no constructor starts one: that is what Create is for.
  Task() = default;
  explicit Task(Component* host, Routine routine = {});
  virtual ~Task() = default;

  Signal<> TaskStarted;
  Signal<bool> TaskCompleted;  // With whether it was killed.

  virtual bool Running() const { return m_running; }
  virtual bool Paused() const { return m_paused; }
  virtual Routine& routine() { return m_routine; }
  virtual void setRoutine(Routine routine) { m_routine = std::move(routine); }
  virtual Component* host() const { return m_host.Get(); }
  virtual void setHost(Component* host) { m_host = host; }
  virtual float speed() const { return m_taskSpeed; }
  virtual void setSpeed(float targetSpeed) { m_taskSpeed = targetSpeed; }

  // Ends at the first frame that finds the task not running, or with the host.
  RoutineHandle UntilDone();

  // The routine takes its first step before this returns. What it throws is logged and counts as its end.
  virtual void Start();
  virtual void Pause() { m_paused = true; }
  virtual void UnPause() { m_paused = false; }
  // The routine is never stepped again. Sub-tasks already under way run on.
  virtual void Kill();
  // The delay is in real seconds. Does nothing when the task is gone by then.
  void Kill(float delayInSeconds);

  // Sub-tasks run after the routine, one by one, the last added first.
  void AddSubTask(TaskPtr subTask);
  TaskPtr CreateAndAddSubTask(Routine routine);
  void RemoveSubTask(const TaskPtr& subTask);

 protected:
  virtual Routine DoTask();

  // Marks the task running and has its host run DoTask.
  RoutineHandle Launch();

  static Routine logFlow(std::string text);
  static Routine warnFlow(std::string text);
  static Routine errorFlow(std::string text);

  bool m_running = false;
  bool m_paused = false;
  bool m_wasKilled = false;

 private:
  static Routine Drive(TaskPtr task);
  static Routine StillRunning(TaskPtr task);
  bool StepRoutine();
  Routine RunSubTasks();

  std::vector<TaskPtr> m_subTaskStack;
  float m_taskSpeed = 1;
  Ref<Component> m_host;
  Routine m_routine;
  int m_drivers = 0;
};

inline namespace RoutineExtensions {

inline TaskPtr StartTask(Component& host, Routine routine) {
  return Task::Create(&host, std::move(routine), true);
}

// Runs on the TaskManager, whatever the host.
inline TaskPtr StartGlobalTask(Component&, Routine routine) { return Task::Create(std::move(routine)); }

}  // namespace RoutineExtensions
}  // namespace hm::inline KorvBase
