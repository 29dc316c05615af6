// A reference that reads as empty once its target is gone. Whatever does not own an object or a component
// holds one of these.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace hm {

// The base of everything a Ref can point at, and of everything that can own a subscription.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  std::weak_ptr<const void> Life() const { return m_life; }

 protected:
  ~Tracked() = default;

  // Empties every Ref now, so that none can reach the object while its destructors run.
  void EndLife() { m_life.reset(); }

 private:
  std::shared_ptr<const void> m_life = std::make_shared<char>();
};

[[noreturn]] void ThrowEmptyRef();

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : m_target(target) {
    if (target) m_life = target->Life();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return m_life.expired() ? nullptr : m_target; }
  explicit operator bool() const { return !m_life.expired(); }

  // Following an empty Ref throws; the engine logs that and goes on with the frame.
  T& operator*() const {
    if (m_life.expired()) ThrowEmptyRef();
    return *m_target;
  }
  T* operator->() const { return &**this; }

  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* m_target = nullptr;
  std::weak_ptr<const void> m_life;
};

}  // namespace hm
