// Two ways to pause a number of running tasks together and to wait for all of them.
#pragma once

#include "framework/tasks/task.h"

namespace hm::inline KorvBase {

class TaskMonitor : public Tracked {
 public:
  // A null host is the TaskManager.
  explicit TaskMonitor(Component* host = nullptr);

  void addTask(TaskPtr task) { m_tasks.push_back(std::move(task)); }
  void startMonitorTask(Routine routine) { addTask(StartTask(*m_mono, std::move(routine))); }
  void pause();
  void unPause();
  void reset() { m_tasks.clear(); }
  int count() const { return static_cast<int>(m_tasks.size()); }
  bool areRunning() const { return m_areRunning; }

  RoutineHandle allTasksDone() { return m_mono->StartRoutine(Watch(this)); }

 private:
  static Routine Watch(Ref<TaskMonitor> monitor);

  std::vector<TaskPtr> m_tasks;
  Ref<Component> m_mono;
  bool m_areRunning = false;
};

// Lets go of each task in the frame after it stops.
class TaskPool : public Component {
 public:
  void addTask(TaskPtr task);
  void pause();
  void unPause();
  void setSpeed(float speed);
  bool isEmpty() const { return m_taskList.empty(); }

  RoutineHandle untilDone() { return StartRoutine(Check()); }

 private:
  Routine Check();

  std::vector<TaskPtr> m_taskList;
};

}  // namespace hm::inline KorvBase
