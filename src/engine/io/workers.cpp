/*
 * Runs handed-in work on a few threads and calls timers from the main thread. Run queues a job's
 * state, a thread in Serve executes it and moves it to the ended list, and Advance marks it done.
 * The mutex guards the queue, the ended list and the unfinished count, while the clock, the timers
 * and the done flags belong to the main thread.
 */
#include "engine/io/workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <latch>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace hm {

struct Job::State {
  std::function<void()> work;
  std::string error;
  std::latch ended{1};
  bool done = false;  // The main thread's view of `ended`.

  void Execute() {
    try {
      work();
    } catch (const std::exception& failure) {
      error = failure.what();
      LogError("{}", error);
    }
    // Frees what the work captured before Wait can return, even if a handle lives on.
    work = nullptr;
    ended.count_down();
  }
};

bool Job::IsDone() const { return !m_state || m_state->done; }

std::string Job::Error() const { return m_state && m_state->done ? m_state->error : ""; }

void Job::Wait() const {
  if (!m_state) return;
  m_state->ended.wait();
  m_state->done = true;
}

struct Workers::Pool {
  std::mutex mutex;
  std::condition_variable_any changed;
  std::deque<std::shared_ptr<Job::State>> queue;
  std::vector<std::shared_ptr<Job::State>> ended;
  size_t unfinished = 0;

  double now = 0;
  std::multimap<double, std::function<void()>> timers;

  // Declared last and so destroyed first: the threads are stopped and joined while the mutex and
  // the queue still exist.
  std::vector<std::jthread> threads;

  void Serve(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    while (changed.wait(lock, stop, [this] { return !queue.empty(); })) {
      auto job = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      job->Execute();
      lock.lock();
      ended.push_back(std::move(job));
      --unfinished;
      changed.notify_all();
    }
  }
};

Workers::Workers() : m_pool(std::make_unique<Pool>()) {}

Workers::~Workers() { WaitIdle(); }

Job Workers::Run(std::function<void()> work) {
  static const size_t kMostThreads = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
  Job job;
  job.m_state = std::make_shared<Job::State>();
  job.m_state->work = std::move(work);

  const std::scoped_lock lock(m_pool->mutex);
  m_pool->queue.push_back(job.m_state);
  // With room for four threads, a third job handed in while two are unfinished starts a third
  // thread; a fifth waits in the queue.
  if (m_pool->threads.size() < std::min(++m_pool->unfinished, kMostThreads)) {
    m_pool->threads.emplace_back([pool = m_pool.get()](const std::stop_token& stop) { pool->Serve(stop); });
  }
  m_pool->changed.notify_all();
  return job;
}

void Workers::After(double seconds, std::function<void()> due) {
  m_pool->timers.emplace(m_pool->now + seconds, std::move(due));
}

void Workers::Advance(double realSeconds) {
  {
    const std::scoped_lock lock(m_pool->mutex);
    for (const auto& job : m_pool->ended) job->done = true;
    m_pool->ended.clear();
  }

  m_pool->now += realSeconds;
  auto& timers = m_pool->timers;
  std::vector<std::function<void()>> due;
  while (!timers.empty() && timers.begin()->first <= m_pool->now) {
    // Due calls are taken out before the first one runs, so a call that uses After(0) is answered
    // by the next Advance and cannot keep this loop going.
    due.push_back(std::move(timers.extract(timers.begin()).mapped()));
  }
  for (const auto& call : due) call();
}

void Workers::WaitIdle() {
  std::unique_lock lock(m_pool->mutex);
  m_pool->changed.wait(lock, [this] { return m_pool->unfinished == 0; });
}

}  // namespace hm
