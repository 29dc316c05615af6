// Tasks that run other tasks, together or one after another. Pausing, killing and the speed reach the
// children at the composite's next step.
#pragma once

#include "framework/tasks/task.h"

namespace hm::inline KorvBase {

// A task that watches children. It raises neither TaskStarted nor TaskCompleted.
class CompositeTask : public Task {
 public:
  explicit CompositeTask(Component* host = nullptr) : Task(host) {}

  void Start() override { Launch(); }

 protected:
  TaskPtr MakeChild(Routine routine) const { return Create(host(), std::move(routine), false); }
  void StartChild(TaskPtr child) const;

  // Hands a running child the speed, and the pause state when it is no longer `wasPaused`.
  void Steer(Task& child, bool wasPaused) const;
};

// A composite over a list that is fixed while it runs, and emptied when it ends.
class TaskGroup : public CompositeTask {
 public:
  void addTask(Routine routine) { addTask(MakeChild(std::move(routine))); }
  void addTask(TaskPtr task);
  int taskCnt() const { return static_cast<int>(m_tasks.size()); }

 protected:
  TaskGroup(Component* host, const char* name) : CompositeTask(host), m_name(name) {}

  std::vector<TaskPtr> m_tasks;

 private:
  const char* m_name;
};

class ParallelTasks : public TaskGroup {
 public:
  explicit ParallelTasks(Component* host = nullptr) : TaskGroup(host, "ParallelTasks") {}

  // Starts the child at once, also while the composite runs.
  void dynamicAddTask(Routine routine) { dynamicAddTask(MakeChild(std::move(routine))); }
  void dynamicAddTask(TaskPtr task);

 private:
  Routine DoTask() override;
  bool SteerChildren(bool wasPaused);
};

class SeriesTasks : public TaskGroup {
 public:
  explicit SeriesTasks(Component* host = nullptr) : TaskGroup(host, "SeriesTask") {}

  void Start() override;
  int currentIndex() const { return m_currentTaskIndex; }

 private:
  Routine DoTask() override;

  int m_currentTaskIndex = 0;
};

}  // namespace hm::inline KorvBase
