#include "framework/tasks/task_watchers.h"

#include "framework/services/service.h"

namespace hm::inline KorvBase {

TaskMonitor::TaskMonitor(Component* host) : m_mono(host ? host : &Service::Get<TaskManager>()) {}

void TaskMonitor::pause() { std::ranges::for_each(m_tasks, &Task::Pause); }

void TaskMonitor::unPause() { std::ranges::for_each(m_tasks, &Task::UnPause); }

Routine TaskMonitor::Watch(Ref<TaskMonitor> monitor) {
  monitor->m_areRunning = true;
  while (monitor && monitor->m_areRunning) {
    auto& tasks = monitor->m_tasks;
    tasks.erase(tasks.begin(), std::ranges::find_if(tasks, &Task::Running));
    monitor->m_areRunning = !tasks.empty();
    co_await NextFrame();
  }
  co_await NextFrame();
  if (monitor) monitor->reset();
}

void TaskPool::addTask(TaskPtr task) {
  m_taskList.push_back(std::move(task));
  if (m_taskList.size() == 1) StartTask(*this, Check());
}

void TaskPool::pause() { std::ranges::for_each(m_taskList, &Task::Pause); }

void TaskPool::unPause() { std::ranges::for_each(m_taskList, &Task::UnPause); }

void TaskPool::setSpeed(float speed) {
  for (const TaskPtr& task : m_taskList) task->setSpeed(speed);
}

Routine TaskPool::Check() {
  while (!isEmpty()) {
    std::erase_if(m_taskList, [](const TaskPtr& task) { return !task->Running(); });
    co_await NextFrame();
  }
}

}  // namespace hm::inline KorvBase
