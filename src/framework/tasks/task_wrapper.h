// A task that makes a list of calls, with a wait after each.
#pragma once

#include <variant>

#include "framework/services/korv_action.h"
#include "framework/tasks/task.h"

namespace hm::inline KorvBase {

struct TaskRoutineWrapper {
  using FramesOrSeconds = std::variant<int32_t, float>;

  FramesOrSeconds wait;
  KorvAction action;
  KorvArgs inputs;
};

class TaskWrapper : public Task {
 public:
  explicit TaskWrapper(Component* host = nullptr) : Task(host) {}

  void addRoutine(TaskRoutineWrapper::FramesOrSeconds wait, KorvAction action, KorvArgs param = {}) {
    m_routineList.push_back({wait, std::move(action), std::move(param)});
  }

  void Start() override {
    setRoutine(RunCallbacks());
    Task::Start();
  }

 private:
  Routine RunCallbacks() {
    // By index and by copy, since a callback may add another.
    for (size_t i = 0; i < m_routineList.size(); ++i) {
      TaskRoutineWrapper step = m_routineList[i];
      step.action(step.inputs);
      if (int32_t* const frames = std::get_if<int32_t>(&step.wait)) {
        for (; *frames > 0; --*frames) co_await NextFrame();
      } else {
        for (float left = std::get<float>(step.wait); left > 0; left -= host()->DeltaTime())
          co_await NextFrame();
      }
    }
  }

  std::vector<TaskRoutineWrapper> m_routineList;
};

}  // namespace hm::inline KorvBase
