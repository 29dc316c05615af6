// What the download queue and the extraction queue share: jobs run in order as one task, and those that
// failed can be run again. Destroying a queue ends its work; its listener may do that in the final report,
// not before.
#pragma once

#include <deque>

#include "framework/tasks/task.h"

namespace hm::inline KorvBase {

template <class Item>
class JobQueue {
 public:
  using JobPtr = std::shared_ptr<Item>;

  explicit JobQueue(std::deque<JobPtr> tasks)
      : m_taskQueue(std::move(tasks)), m_totalTasks(Count(m_taskQueue)) {}
  virtual ~JobQueue() { Invalidate(); }
  JobQueue(const JobQueue&) = delete;
  JobQueue& operator=(const JobQueue&) = delete;

  // A second call starts nothing and answers the same task.
  TaskPtr StartDownloading(bool decompress = false) {
    if (m_task) return m_task;
    const TaskPtr task = m_task = Task::Create(Run(decompress), false);
    task->Start();
    return task;
  }

  void Invalidate() {
    if (m_task) std::exchange(m_task, nullptr)->Kill();
  }

  // These two make the failed jobs the queue and start it; null when none failed. A retry also counts afresh.
  TaskPtr resumeFailedRequest(bool decompress = false) {
    if (m_failedTask.empty()) return nullptr;
    Invalidate();
    m_taskQueue = std::exchange(m_failedTask, {});
    return StartDownloading(decompress);
  }
  TaskPtr retryFailedRequest(bool decompress = false) {
    if (m_failedTask.empty()) return nullptr;
    m_completedCount = 0;
    m_totalTasks = GetFailedCount();
    return resumeFailedRequest(decompress);
  }

  int32_t TotalTask() const { return m_totalTasks; }
  int32_t GetFailedCount() const { return Count(m_failedTask); }
  float GetCurrentItemProgress() const { return m_currentTask ? m_currentTask->GetProgress() : 0; }

 protected:
  // Runs at least the first job to its end, and takes what it ran off the queue.
  virtual Routine RunNext(bool decompress) = 0;
  virtual void ReportAllComplete() = 0;

  void CountAsCompleted() { ++m_completedCount; }
  void CountAsFailed(Item& job) { m_failedTask.push_back(job.shared_from_this()); }
  int32_t CompletedCount() const { return m_completedCount; }

  std::deque<JobPtr> m_taskQueue;
  JobPtr m_currentTask;

 private:
  static int32_t Count(const std::deque<JobPtr>& jobs) { return static_cast<int32_t>(jobs.size()); }

  Routine Run(bool decompress) {
    while (!m_taskQueue.empty()) co_await RunNext(decompress);
    ReportAllComplete();
  }

  std::deque<JobPtr> m_failedTask;
  int32_t m_completedCount = 0;
  int32_t m_totalTasks;
  TaskPtr m_task;
};

}  // namespace hm::inline KorvBase
