/*
 * Runs the state machine once for each frame: Animate takes the first open transition, advances
 * the clip of the current state and, when that ends, goes on to its `next`. Flags and triggers
 * share one set of names; they differ only in that Animate removes a trigger when a transition
 * uses it. Describe checks the state names on loading, because Enter later uses the result of
 * IndexOf as an index without a test.
 */
#include "engine/animation/animator.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(Animator);

void Animator::State::Describe(Fields& fields) {
  clip.Describe(fields);
  fields("next", next);
}

void Animator::Transition::Describe(Fields& fields) {
  fields("from", from);
  fields.Required("to", to);
  fields("trigger", trigger);
  fields("if", whenSet);
  fields("unless", whenClear);
}

bool Animator::Transition::Uses(std::string_view parameter) const {
  return trigger == parameter || std::ranges::count(whenSet, parameter) ||
         std::ranges::count(whenClear, parameter);
}

void Animator::Describe(Fields& fields) {
  fields.Records("State", m_states);
  fields.Records("Transition", m_transitions);
  // Runs after both lists are read, so a state may name one that is described after it. An empty
  // name passes, since a state need not have a `next`.
  const auto expectState = [&](const std::string& name) {
    if (!name.empty() && IndexOf(name) == m_states.size()) fields.Fail("there is no state \"" + name + '"');
  };
  for (const State& state : m_states) expectState(state.next);
  for (const Transition& transition : m_transitions) {
    expectState(transition.to);
    std::ranges::for_each(transition.from, expectState);
  }
  fields("speed", m_speed);
  fields.Handler("SetTrigger", this, &Animator::SetTrigger);
}

void Animator::SetBool(std::string_view name, bool value) {
  // A name that no transition uses is logged and not stored, which brings a misspelt parameter to
  // light.
  if (std::ranges::none_of(m_transitions,
                           [&](const Transition& transition) { return transition.Uses(name); })) {
    LogError("{}: the animator has no parameter \"{}\"", Owner().Path(), name);
  } else if (value) {
    m_setParameters.emplace(name);
  } else {
    m_setParameters.erase(std::string(name));
  }
}

// Returns the number of states when none has the name, and the first one when several share it.
size_t Animator::IndexOf(std::string_view state) const {
  return std::ranges::find_if(m_states, [&](const State& one) { return one.clip.Name() == state; }) -
         m_states.begin();
}

// Reads the current state, so there must be at least one; Animate makes sure of that before it
// asks.
bool Animator::IsOpen(const Transition& transition) const {
  const auto isSet = [this](const std::string& parameter) { return m_setParameters.contains(parameter); };
  const std::string& current = m_states[m_current].clip.Name();
  // Only a trigger restarts a state: a flag would do so in every frame.
  return (transition.from.empty() || std::ranges::count(transition.from, current)) &&
         (transition.trigger.empty() ? transition.to != current : isSet(transition.trigger)) &&
         std::ranges::all_of(transition.whenSet, isSet) && std::ranges::none_of(transition.whenClear, isSet);
}

void Animator::Enter(size_t state) {
  m_current = state;
  m_states[state].clip.time = 0;
  m_clipEnded = false;
}

void Animator::Animate() {
  if (m_states.empty()) return;
  // The order of the transitions is their priority, and at most one is taken in a frame.
  const auto open =
      std::ranges::find_if(m_transitions, [this](const Transition& one) { return IsOpen(one); });
  if (open != m_transitions.end()) {
    // Removes only the trigger that was used. Other waiting triggers and the flags in whenSet stay
    // set.
    m_setParameters.erase(open->trigger);
    Enter(IndexOf(open->to));
  }

  State& state = m_states[m_current];
  // Advance returns true while the clip still runs. Once it has ended, m_clipEnded keeps a state
  // without a `next` at its end until a transition opens.
  if (m_clipEnded || state.clip.Advance(DeltaTime() * m_speed)) return;
  // The clip may have deactivated the object, which began the machine anew.
  if (!Owner().ActiveInHierarchy()) return;
  m_clipEnded = true;
  // The next clip starts from 0 and first advances in the following frame.
  if (!state.next.empty()) Enter(IndexOf(state.next));
}

void Animator::OnDisable() {
  // If the object is still active, only the component was disabled, and the state and parameters
  // are kept.
  if (Owner().ActiveInHierarchy() || m_states.empty()) return;
  m_setParameters.clear();
  Enter(0);
}

}  // namespace hm
