// A state machine whose states are clips, moved on by triggers, flags and the end of a clip. It begins in its
// first state whenever its object is activated; merely disabling it holds it where it is.
#pragma once

#include <set>

#include "engine/animation/clip.h"
#include "engine/scene/component.h"

namespace hm {

class Animator : public Component {
 public:
  void Describe(Fields& fields) override;

  // A trigger stays set until a transition uses it.
  void SetTrigger(std::string_view name) { SetBool(name, true); }
  void SetBool(std::string_view name, bool value);

  bool IsInState(std::string_view name) const {
    return !m_states.empty() && m_states[m_current].clip.Name() == name;
  }

  float Speed() const { return m_speed; }
  void SetSpeed(float speed) { m_speed = speed; }

 protected:
  void Animate() override;
  void OnDisable() override;

 private:
  struct State {
    void Describe(Fields& fields);

    Clip clip;
    std::string next;
  };

  struct Transition {
    void Describe(Fields& fields);
    bool Uses(std::string_view parameter) const;

    std::vector<std::string> from;  // Empty: any state.
    std::string to;
    std::string trigger;
    std::vector<std::string> whenSet, whenClear;
  };

  size_t IndexOf(std::string_view state) const;
  bool IsOpen(const Transition& transition) const;
  void Enter(size_t state);

  std::vector<State> m_states;
  std::vector<Transition> m_transitions;
  std::set<std::string, std::less<>> m_setParameters;
  size_t m_current = 0;
  bool m_clipEnded = false;
  float m_speed = 1;
};

}  // namespace hm
