// The run's latest usage events, kept in memory and sent nowhere. The engine owns the one instance.
#pragma once

#include <deque>
#include <map>
#include <string>

namespace hm {

struct UsageEvent {
  std::string name;
  std::map<std::string, std::string> values;

  bool operator==(const UsageEvent&) const = default;
};

class UsageEvents {
 public:
  void Report(std::string name, std::map<std::string, std::string> values = {}) {
    if (m_events.size() == kKept) m_events.pop_front();
    m_events.push_back({std::move(name), std::move(values)});
  }

  // Oldest first.
  const std::deque<UsageEvent>& Recent() const { return m_events; }

 private:
  static constexpr size_t kKept = 1000;

  std::deque<UsageEvent> m_events;
};

}  // namespace hm
