// Resumes started routines and makes delayed calls when their time has come. The scene owns it; components
// reach it through their own StartRoutine and Invoke.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/ref.h"
#include "engine/scene/routine.h"

namespace hm {

class Component;

class Scheduler {
 public:
  enum class Phase { FixedStep, Update, EndOfFrame };

  explicit Scheduler(const Clock& clock) : m_clock(clock) {}

  RoutineHandle Start(Component& host, Routine routine);
  void StopRoutines(const Component& host);
  void Resume(Phase phase);

  void Delay(Component& host, std::string name, float seconds, std::function<void()> call);
  // An empty name cancels all of the host's calls.
  void CancelCalls(const Component& host, std::string_view name);
  void MakeDueCalls();

 private:
  struct DelayedCall {
    Ref<Component> host;
    std::string name;
    double dueTime;
    std::function<void()> call;
  };

  bool IsDue(const StartedRoutine& started, Phase phase) const;
  void Step(StartedRoutine& started);
  void ResumeWaitersOfEnded();

  const Clock& m_clock;
  std::vector<std::shared_ptr<StartedRoutine>> m_routines;
  std::vector<DelayedCall> m_calls;
  uint64_t m_pass = 0;
};

}  // namespace hm
