#include "framework/tasks/task.h"

#include "engine/core/c_handle.h"
#include "engine/io/workers.h"
#include "framework/services/d.h"
#include "framework/services/korv_action.h"
#include "framework/services/runtime.h"
#include "framework/services/service.h"

namespace hm::inline KorvBase {

TaskPtr Task::Create(Routine routine, bool immediatelyStart) {
  return Create(nullptr, std::move(routine), immediatelyStart);
}

TaskPtr Task::Create(Component* host, Routine routine, bool immediatelyStart) {
  auto task = std::make_shared<Task>(host, std::move(routine));
  if (immediatelyStart) task->Start();
  return task;
}

Task::Task(Component* host, Routine routine)
    : m_host(host ? host : &Service::Get<TaskManager>()), m_routine(std::move(routine)) {}

void Task::Start() {
  const TaskPtr self = shared_from_this();
  Launch();
  if (TaskStarted) InvokeEvent(TaskStarted);
}

RoutineHandle Task::Launch() {
  m_running = true;
  return m_host->StartRoutine(Drive(shared_from_this()));
}

Routine Task::Drive(TaskPtr task) {
  // What the routine holds is let go when its host stops it, however long someone keeps the task.
  constexpr auto kLeave = [](Task* driven) {
    if (--driven->m_drivers == 0) driven->m_routine = {};
  };
  ++task->m_drivers;
  const CHandle<Task, kLeave> driving(task.get());
  co_await task->DoTask();
}

Routine Task::DoTask() {
  while (m_running) {
    if (m_paused) {
      co_await NextFrame();
    } else if (StepRoutine()) {
      co_await m_routine.Waiting();
    } else {
      co_await RunSubTasks();
      m_running = false;
    }
  }
  if (TaskCompleted) InvokeEvent(TaskCompleted, m_wasKilled);
}

bool Task::StepRoutine() {
  try {
    return m_routine.Step();
  } catch (const std::exception& error) {
    D::Exception(error);
    return false;
  }
}

Routine Task::RunSubTasks() {
  while (!m_subTaskStack.empty()) {
    const TaskPtr subTask = std::move(m_subTaskStack.back());
    m_subTaskStack.pop_back();
    co_await subTask->Launch();
  }
}

RoutineHandle Task::UntilDone() {
  if (!Running() || !host() || !host()->Owner().ActiveInHierarchy()) return {};
  return host()->StartRoutine(StillRunning(shared_from_this()));
}

Routine Task::StillRunning(TaskPtr task) {
  while (task->Running()) co_await NextFrame();
}

void Task::Kill() {
  m_wasKilled = true;
  m_running = false;
  m_paused = false;
}

void Task::Kill(float delayInSeconds) {
  Runtime::GetWorkers().After(delayInSeconds, [weak = weak_from_this()] {
    if (const TaskPtr task = weak.lock()) task->Kill();
  });
}

void Task::AddSubTask(TaskPtr subTask) {
  if (subTask) m_subTaskStack.push_back(std::move(subTask));
}

TaskPtr Task::CreateAndAddSubTask(Routine routine) {
  return m_subTaskStack.emplace_back(Create(std::move(routine), false));
}

void Task::RemoveSubTask(const TaskPtr& subTask) { std::erase(m_subTaskStack, subTask); }

Routine Task::logFlow(std::string text) {
  D::Log(text);
  co_await NextFrame();
}

Routine Task::warnFlow(std::string text) {
  D::Warn(text);
  co_await NextFrame();
}

Routine Task::errorFlow(std::string text) {
  D::Error(text);
  co_await NextFrame();
}

}  // namespace hm::inline KorvBase
