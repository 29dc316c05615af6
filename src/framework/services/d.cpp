#include "framework/services/d.h"

#include <csignal>
#include <cstdlib>
#include <mutex>

#include <cxxabi.h>
#include <fmt/chrono.h>

#include "engine/core/c_handle.h"
#include "engine/io/files.h"
#include "framework/services/local_path.h"
#include "framework/services/runtime.h"

namespace hm::inline KorvBase {
namespace {

struct Logger {
  bool enabled = false;
  LogLevel logLevel = LogLevel::Exception;
  std::string logsToFile;
  LogListener::Handler observer;
};

std::recursive_mutex s_mutex;
Logger s_logger;

void Show(LogLevel level, Severity severity, std::string_view message) {
  const auto mask = static_cast<int32_t>(level);
  if (s_logger.enabled && (static_cast<int32_t>(s_logger.logLevel) & mask) == mask) {
    WriteLog(severity, message);
  } else if (s_logger.observer) {
    s_logger.observer(severity, message);
  }
}

void Write(LogLevel level, Severity severity, std::string_view tag, std::string_view message,
           bool saveToFile) {
  const std::scoped_lock lock(s_mutex);
  Show(level, severity, message);
  if (!saveToFile) return;
  s_logger.logsToFile +=
      fmt::format("[{:%Y-%m-%d %H:%M:%S}][{}]{}\n", fmt::gmtime(Runtime::UnixTime()), tag, message);
}

std::string TypeName(const std::exception& exception) {
  const char* mangled = typeid(exception).name();
  const CHandle<char, free> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr));
  return name ? name.get() : mangled;
}

}  // namespace

void D::Log(std::string_view message, bool saveToFile) {
  Write(LogLevel::Info, Severity::Info, "Debug", message, saveToFile);
}

void D::Warn(std::string_view message, bool saveToFile) {
  Write(LogLevel::Warning, Severity::Warning, "Warn", message, saveToFile);
}

void D::Error(std::string_view message, bool saveToFile) {
  Write(LogLevel::Error, Severity::Error, "Error", message, saveToFile);
}

void D::Exception(const std::exception& exception, bool saveToFile, const char* file, int line) {
  const std::scoped_lock lock(s_mutex);
  Show(LogLevel::Exception, Severity::Error, exception.what());
  if (!saveToFile) return;
  const std::string_view path = file;
  s_logger.logsToFile += fmt::format("{}\n  {} caught at {}:{}\n", exception.what(), TypeName(exception),
                                     path.substr(path.rfind('/') + 1), line);
}

void D::Assert(bool condition, std::string_view assertString, bool pauseOnFail) {
  const std::scoped_lock lock(s_mutex);
  if (condition || !s_logger.enabled) return;
  LogError("Assert Failed! {}", assertString);
  // A debugger stops at this signal; without one it does nothing.
  if (pauseOnFail) std::raise(SIGCONT);
}

void D::SaveLog() {
  const std::scoped_lock lock(s_mutex);
  const std::string file = LocalPath::LogPath() + "Log.txt";
  if (FileSize(file) > uint64_t{MAX_LOG_SIZE}) hm::RemoveFile(file);
  AppendToFile(file, s_logger.logsToFile);
  s_logger.logsToFile.clear();
}

void D::SetConsole(bool enabled, LogLevel level) {
  const std::scoped_lock lock(s_mutex);
  s_logger.enabled = enabled;
  s_logger.logLevel = level;
}

void D::SetObserver(LogListener::Handler observer) {
  const std::scoped_lock lock(s_mutex);
  s_logger.observer = std::move(observer);
}

void D::Reset() {
  const std::scoped_lock lock(s_mutex);
  s_logger = {};
}

}  // namespace hm::inline KorvBase
