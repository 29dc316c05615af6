/*
 * Keeps started routines and delayed calls and runs each when it is due. Step runs a routine to
 * its next wait and records that wait with its time, frame and pass; Resume asks IsDue about it in
 * each phase. Either list may change while it is walked, so entries are only marked as over or
 * hostless and are erased after the walk.
 */
#include "engine/scene/scheduler.h"

#include "engine/scene/component.h"
#include "engine/scene/guard.h"

namespace hm {
namespace {

// Thirty frames of 1/30 s must count as a whole second in spite of rounding.
constexpr double kTimeSlack = 1e-5;

}  // namespace

struct StartedRoutine {
  Routine routine;
  const Component* host = nullptr;
  Wait wait;
  double waitingSince = 0;
  uint64_t frame = 0;
  uint64_t pass = 0;
  bool stepping = false;
  bool over = false;

  bool Suspended() const { return !over && !stepping; }

  // A coroutine cannot be freed from inside itself; Step frees that one when it returns.
  void End() {
    over = true;
    if (!stepping) routine = {};
  }
};

bool RoutineHandle::Running() const {
  const auto started = m_started.lock();
  return started && !started->over;
}

void RoutineHandle::Stop() const {
  if (const auto started = m_started.lock()) started->End();
}

RoutineHandle Scheduler::Start(Component& host, Routine routine) {
  const auto started = std::make_shared<StartedRoutine>(StartedRoutine{std::move(routine), &host});
  m_routines.push_back(started);
  // Runs to the first wait at once, so the handle returned may already name an ended routine.
  Step(*started);
  return RoutineHandle(started);
}

void Scheduler::StopRoutines(const Component& host) {
  for (size_t i = 0; i < m_routines.size(); ++i) {
    if (m_routines[i]->host == &host) m_routines[i]->End();
  }
}

void Scheduler::Resume(Phase phase) {
  ++m_pass;
  for (size_t i = 0; i < m_routines.size(); ++i) {
    StartedRoutine& started = *m_routines[i];
    if (!started.Suspended() || !IsDue(started, phase)) continue;
    Step(started);
    if (started.over) ResumeWaitersOfEnded();
  }
  std::erase_if(m_routines, [](const auto& started) { return started->over; });
}

bool Scheduler::IsDue(const StartedRoutine& started, Phase phase) const {
  // Already stepped in this pass, so a wait for the end of the frame made during that phase holds
  // until the next frame.
  if (started.pass == m_pass) return false;
  const bool laterUpdate = phase == Phase::Update && started.frame != m_clock.Frame();
  switch (started.wait.kind) {
    case Wait::For::NextFrame:
      return laterUpdate;
    case Wait::For::Seconds:
      return laterUpdate && m_clock.Time() + kTimeSlack >= started.waitingSince + started.wait.seconds;
    case Wait::For::EndOfFrame:
      return phase == Phase::EndOfFrame;
    case Wait::For::FixedStep:
      return phase == Phase::FixedStep;
    case Wait::For::Routine:
      // A routine stopped through its handle does not resume its waiters itself; they are picked
      // up here at the latest.
      return phase == Phase::Update && !started.wait.routine.Running();
  }
  return false;
}

void Scheduler::Step(StartedRoutine& started) {
  bool waits = false;
  started.stepping = true;
  Guard(*started.host, [&] { waits = started.routine.Step(); });
  started.stepping = false;
  // One that stopped itself was only marked as over; with stepping reset, End can now free its
  // coroutine.
  if (!waits || started.over) return started.End();

  started.wait = started.routine.Waiting();
  started.waitingSince = m_clock.Time();
  started.frame = m_clock.Frame();
  started.pass = m_pass;
}

// Waiting for another routine costs no frame of its own.
void Scheduler::ResumeWaitersOfEnded() {
  for (size_t i = 0; i < m_routines.size(); ++i) {
    StartedRoutine& waiter = *m_routines[i];
    // Ready means a wait on a routine that no longer runs. If A awaits B and B awaits C, the end
    // of C resumes B and, should B end too, A.
    if (!waiter.Suspended() || !waiter.wait.await_ready()) continue;
    Step(waiter);
    if (waiter.over) ResumeWaitersOfEnded();
  }
}

void Scheduler::Delay(Component& host, std::string name, float seconds, std::function<void()> call) {
  m_calls.push_back({host, std::move(name), m_clock.Time() + seconds, std::move(call)});
}

void Scheduler::CancelCalls(const Component& host, std::string_view name) {
  for (DelayedCall& call : m_calls) {
    if (call.host == &host && (name.empty() || call.name == name)) call.host = nullptr;
  }
}

void Scheduler::MakeDueCalls() {
  // Calls that these calls add wait for the next frame.
  for (size_t i = 0, count = m_calls.size(); i < count; ++i) {
    if (!m_calls[i].host || m_calls[i].dueTime > m_clock.Time() + kTimeSlack) continue;
    // Moved out first, since the call may add others and reallocate m_calls. The blank left behind
    // has no host and is erased below.
    const DelayedCall due = std::exchange(m_calls[i], {});
    Guard(*due.host, due.call);
  }
  std::erase_if(m_calls, [](const DelayedCall& call) { return !call.host; });
}

}  // namespace hm
