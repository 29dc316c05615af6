// An ordered list of subscribers, usable as an event or passed by value as a callback. Each subscription
// names an owner and ends with it, so a handler never outlives what it captures.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace hm {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  // A callback: `Signal<int> done{this, [this](int result) { ... }}`.
  Signal(const Tracked* owner, Handler handler) { Connect(owner, std::move(handler)); }

  // A null owner is for a handler whose captures outlive the signal.
  void Connect(const Tracked* owner, Handler handler) {
    Rebuild([](const Slot&) { return true; }).push_back({owner, owner, std::move(handler)});
  }

  void Disconnect(const Tracked* owner) {
    Rebuild([owner](const Slot& slot) { return slot.ownerAddress != owner; });
  }

  void Clear() { m_slots.reset(); }

  // Whether anyone listens.
  explicit operator bool() const {
    return m_slots && std::any_of(m_slots->begin(), m_slots->end(), std::mem_fn(&Slot::Alive));
  }

  // Calls those subscribed at this moment. A handler may change or destroy the signal.
  void operator()(Args... args) const {
    const auto slots = m_slots;
    if (!slots) return;
    for (const Slot& slot : *slots) {
      if (slot.Alive()) slot.handler(args...);
    }
  }

 private:
  struct Slot {
    const Tracked* ownerAddress;
    Ref<const Tracked> owner;
    Handler handler;

    bool Alive() const { return !ownerAddress || owner; }
  };

  // The list is copied on every change, so raising needs no copy and copies of the signal are independent.
  std::vector<Slot>& Rebuild(auto keep) {
    auto slots = std::make_shared<std::vector<Slot>>();
    if (m_slots) {
      for (const Slot& slot : *m_slots) {
        if (slot.Alive() && keep(slot)) slots->push_back(slot);
      }
    }
    m_slots = slots;
    return *slots;
  }

  std::shared_ptr<const std::vector<Slot>> m_slots;
};

}  // namespace hm
