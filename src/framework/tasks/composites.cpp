#include "framework/tasks/composites.h"

#include "framework/services/d.h"

namespace hm::inline KorvBase {

void CompositeTask::StartChild(TaskPtr child) const {
  child->setSpeed(speed());
  if (!child->Running()) child->Start();
}

void CompositeTask::Steer(Task& child, bool wasPaused) const {
  if (m_paused != wasPaused) m_paused ? child.Pause() : child.UnPause();
  child.setSpeed(speed());
}

void TaskGroup::addTask(TaskPtr task) {
  if (m_running) {
    D::Error(fmt::format("[Error]{}->addTask: can't add task into running ParallelTask", m_name));
  } else if (task) {
    m_tasks.push_back(std::move(task));
  }
}

void ParallelTasks::dynamicAddTask(TaskPtr task) {
  if (!task) return;
  m_tasks.push_back(task);
  task->Start();
}

bool ParallelTasks::SteerChildren(bool wasPaused) {
  bool anyRunning = false;
  for (const TaskPtr& child : m_tasks) {
    if (!child->Running()) continue;
    Steer(*child, wasPaused);
    anyRunning = true;
  }
  return anyRunning;
}

Routine ParallelTasks::DoTask() {
  if (m_tasks.empty()) {
    m_running = false;
    co_return;
  }
  // A copy, since a child's first step may add another.
  for (const TaskPtr& child : std::vector(m_tasks)) StartChild(child);

  for (bool wasPaused = false; m_running;) {
    const bool anyRunning = SteerChildren(std::exchange(wasPaused, m_paused));
    co_await NextFrame();
    m_running = m_running && anyRunning;
  }
  for (const TaskPtr& child : m_tasks) {
    if (child->Running()) child->Kill();
  }
  co_await NextFrame();
  m_tasks.clear();
}

void SeriesTasks::Start() { host() ? TaskGroup::Start() : Kill(); }

Routine SeriesTasks::DoTask() {
  if (m_tasks.empty()) {
    m_running = false;
    co_return;
  }
  m_currentTaskIndex = 0;
  TaskPtr child = m_tasks.front();
  StartChild(child);

  for (bool wasPaused = false; m_running; co_await NextFrame()) {
    if (child->Running()) {
      Steer(*child, std::exchange(wasPaused, m_paused));
    } else if (!m_paused) {
      m_running = ++m_currentTaskIndex < taskCnt();
      wasPaused = false;
      if (m_running) StartChild(child = m_tasks[m_currentTaskIndex]);
    }
  }
  if (child->Running()) {
    child->Kill();
    co_await NextFrame();
  }
  m_tasks.clear();
}

}  // namespace hm::inline KorvBase
