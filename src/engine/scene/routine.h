// Routines: coroutines that resume on later frames. Calling one only makes it; it runs once a component
// starts it, or as part of another routine that awaits it.
//
//   Routine Lamp::Blink(float pause) {
//     co_await Seconds(pause);
//     co_await FadeOut();
//   }
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace hm {

struct StartedRoutine;

// Names a started routine without keeping it alive. Awaiting it waits until the routine has ended or was
// stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<StartedRoutine> started) : m_started(std::move(started)) {}

  bool Running() const;
  // A routine that stops itself runs on to its next wait.
  void Stop() const;

 private:
  std::weak_ptr<StartedRoutine> m_started;
};

// What a suspended routine waits for.
struct Wait {
  enum class For { NextFrame, Seconds, EndOfFrame, FixedStep, Routine };

  For kind = For::NextFrame;
  float seconds = 0;
  RoutineHandle routine;

  bool await_ready() const { return kind == For::Routine && !routine.Running(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> waiter) const {
    waiter.promise().root->wait = *this;
  }
  void await_resume() const {}
};

inline Wait NextFrame() { return {Wait::For::NextFrame}; }
// Game time, and at least one frame.
inline Wait Seconds(float seconds) { return {Wait::For::Seconds, seconds}; }
inline Wait EndOfFrame() { return {Wait::For::EndOfFrame}; }
inline Wait FixedStep() { return {Wait::For::FixedStep}; }
inline Wait operator co_await(RoutineHandle routine) { return {Wait::For::Routine, 0, std::move(routine)}; }

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Coroutine = std::coroutine_handle<promise_type>;

  // Routines that await one another form a chain, whose root knows the innermost one and its wait.
  struct promise_type {
    promise_type* root = this;
    Coroutine caller;
    Coroutine innermost = Coroutine::from_promise(*this);
    Wait wait;
    std::exception_ptr error;

    struct ReturnToCaller : std::suspend_always {
      std::coroutine_handle<> await_suspend(Coroutine ended) const noexcept {
        const promise_type& promise = ended.promise();
        if (!promise.caller) return std::noop_coroutine();
        return promise.root->innermost = promise.caller;
      }
    };

    Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
    std::suspend_always initial_suspend() const { return {}; }
    ReturnToCaller final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : m_coroutine(std::exchange(other.m_coroutine, {})) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(m_coroutine, other.m_coroutine);
    return *this;
  }
  ~Routine() {
    if (m_coroutine) m_coroutine.destroy();
  }

  bool Done() const { return !m_coroutine || m_coroutine.done(); }

  // Runs to the next wait; false once the routine has ended. Throws what the routine threw. A routine can
  // drive another by hand: `while (inner.Step()) co_await inner.Waiting();`.
  bool Step() {
    if (Done()) return false;
    m_coroutine.promise().innermost.resume();
    await_resume();
    return !Done();
  }
  Wait Waiting() const { return m_coroutine.promise().wait; }

  bool await_ready() const { return Done(); }
  Coroutine await_suspend(Coroutine caller) const {
    promise_type& promise = m_coroutine.promise();
    promise.caller = caller;
    promise.root = caller.promise().root;
    return promise.root->innermost = m_coroutine;
  }
  void await_resume() const {
    if (m_coroutine && m_coroutine.promise().error) {
      std::rethrow_exception(std::exchange(m_coroutine.promise().error, nullptr));
    }
  }

 private:
  explicit Routine(Coroutine coroutine) : m_coroutine(coroutine) {}

  Coroutine m_coroutine;
};

}  // namespace hm
