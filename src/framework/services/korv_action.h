// The game's general callback, and the way its events are raised. A subscription ends with its owner:
//
//   KorvAction done{this, [this](const KorvArgs& param) { Advance(param.Get<bool>(0)); }};
//   InvokeEvent(done, {true, "wait"});
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/signal.h"

namespace hm::inline KorvBase {

// Values of any type, whose positions the raiser of the event fixes. Every text is kept as a std::string.
class KorvArgs {
  struct Value {
    template <class T>
    Value(T given) {
      if constexpr (std::is_convertible_v<T, std::string_view> && !std::is_null_pointer_v<T>) {
        held = std::string(std::move(given));
      } else {
        held = std::move(given);
      }
    }

    std::any held;
  };

 public:
  KorvArgs() = default;
  KorvArgs(std::initializer_list<Value> values) : m_values(values) {}

  size_t size() const { return m_values.size(); }

  // Throws when there is no such position, or another type is there.
  template <class T>
  const T& Get(size_t index) const {
    return std::any_cast<const T&>(m_values.at(index).held);
  }

  template <class T>
  T GetOr(size_t index, T fallback) const {
    const T* value = index < size() ? std::any_cast<T>(&m_values[index].held) : nullptr;
    return value ? *value : fallback;
  }

 private:
  std::vector<Value> m_values;
};

using KorvAction = Signal<const KorvArgs&>;

// A callback to a method that takes the arguments or nothing: `MakeAction(this, &Card::OnFadeComplete)`.
template <class Owner, class Method>
KorvAction MakeAction(Owner* owner, Method method) {
  return {owner, [owner, method]([[maybe_unused]] const KorvArgs& param) {
            if constexpr (std::is_invocable_v<Method, Owner*>) {
              (owner->*method)();
            } else {
              (owner->*method)(param);
            }
          }};
}

inline namespace DelegateExtensions {

void WarnOfNoSubscribers();

// Calls those subscribed at this moment, in order. What one of them throws ends the raise and reaches the
// caller.
template <class... Args>
void InvokeEvent(const Signal<Args...>& event, std::type_identity_t<Args>... args) {
  event ? event(args...) : WarnOfNoSubscribers();
}

}  // namespace DelegateExtensions
}  // namespace hm::inline KorvBase
