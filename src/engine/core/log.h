// The engine's console. A line goes to every LogListener alive and nowhere else; any thread may write one.
#pragma once

#include <functional>
#include <string_view>

#include <fmt/core.h>

namespace hm {

enum class Severity { Info, Warning, Error };

void WriteLog(Severity severity, std::string_view line);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(Severity::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(Severity::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(Severity::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Hears every line for as long as it lives, on the writer's thread, one line at a time.
class LogListener {
 public:
  using Handler = std::function<void(Severity, std::string_view)>;

  explicit LogListener(Handler handler);
  ~LogListener();
  LogListener(const LogListener&) = delete;
  LogListener& operator=(const LogListener&) = delete;

 private:
  Handler m_handler;
};

}  // namespace hm
