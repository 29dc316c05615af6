// Work off the main thread, and timers on the engine's clock. The engine owns the one instance and calls
// Advance at the start of each frame; results are seen only then, so a frame never depends on how fast a
// thread was.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace hm {

// A handle on work given to Workers::Run, for the main thread. The work goes on when the handle is dropped.
class Job {
 public:
  // True from the first frame after the work ended, and for a handle on nothing.
  bool IsDone() const;

  // Once done: the message of what the work threw, or an empty text.
  std::string Error() const;

  // Blocks until the work has ended; the job is then done.
  void Wait() const;

 private:
  friend class Workers;
  struct State;
  std::shared_ptr<State> m_state;
};

class Workers {
 public:
  Workers();
  ~Workers();  // Finishes all work that was handed in. Timers still waiting are dropped.

  // Threads are started on first use. What `work` throws is logged and kept in the job.
  Job Run(std::function<void()> work);

  // Calls `due` once, from the Advance that completes `seconds`: on the main thread, so it needs no lock.
  void After(double seconds, std::function<void()> due);

  void Advance(double realSeconds);
  void WaitIdle();

 private:
  struct Pool;
  std::unique_ptr<Pool> m_pool;
};

}  // namespace hm
