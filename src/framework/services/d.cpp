#include "framework/services/d.h"

#include <atomic>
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
  LogListener::Handler observer;
};

std::recursive_mutex s_mutex;
Logger s_logger;

// The file's lines have a lock of their own, which is never held while calling out: the engine's console
// calls EngineLinesToFile's listener under its own lock, while a line of ours may reach that console under
// s_mutex.
std::mutex s_fileMutex;
std::string s_logsToFile;
std::atomic<bool> s_problemWaiting = false;

// Set while a line of ours goes to the engine's console, so that the listener does not file it a second time.
thread_local bool t_showing = false;

void Show(LogLevel level, Severity severity, std::string_view message) {
  const auto mask = static_cast<int32_t>(level);
  if (s_logger.enabled && (static_cast<int32_t>(s_logger.logLevel) & mask) == mask) {
    t_showing = true;
    WriteLog(severity, message);
    t_showing = false;
  } else if (s_logger.observer) {
    s_logger.observer(severity, message);
  }
}

void File(std::string_view tag, std::string_view message) {
  std::string line =
      fmt::format("[{:%Y-%m-%d %H:%M:%S}][{}]{}\n", fmt::gmtime(Runtime::UnixTime()), tag, message);
  const std::scoped_lock lock(s_fileMutex);
  s_logsToFile += line;
  if (tag != "Debug") s_problemWaiting = true;
}

void Write(LogLevel level, Severity severity, std::string_view tag, std::string_view message,
           bool saveToFile) {
  const std::scoped_lock lock(s_mutex);
  Show(level, severity, message);
  if (saveToFile) File(tag, message);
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
  const std::scoped_lock fileLock(s_fileMutex);
  s_problemWaiting = true;
  s_logsToFile += fmt::format("{}\n  {} caught at {}:{}\n", exception.what(), TypeName(exception),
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
  std::string lines;
  {
    const std::scoped_lock fileLock(s_fileMutex);
    lines = s_logsToFile;
    s_problemWaiting = false;
  }
  const std::string file = LocalPath::LogPath() + "Log.txt";
  try {
    if (FileSize(file) > uint64_t{MAX_LOG_SIZE}) hm::RemoveFile(file);
    AppendToFile(file, lines);
  } catch (const FileError&) {
    // A log that cannot be saved keeps its latest lines, as many as the file itself would.
    const std::scoped_lock fileLock(s_fileMutex);
    if (s_logsToFile.size() > size_t{MAX_LOG_SIZE}) {
      const size_t from = s_logsToFile.find('\n', s_logsToFile.size() - MAX_LOG_SIZE);
      s_logsToFile.erase(0, from == std::string::npos ? s_logsToFile.size() : from + 1);
    }
    throw;
  }
  // Other threads may have filed lines meanwhile.
  const std::scoped_lock fileLock(s_fileMutex);
  s_logsToFile.erase(0, lines.size());
}

bool D::ProblemWaiting() { return s_problemWaiting; }

LogListener D::EngineLinesToFile() {
  return LogListener([](Severity severity, std::string_view line) {
    if (t_showing || severity == Severity::Info) return;
    File(severity == Severity::Error ? "Error" : "Warn", line);
  });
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
  const std::scoped_lock lock(s_mutex, s_fileMutex);
  s_logger = {};
  s_logsToFile.clear();
  s_problemWaiting = false;
}

}  // namespace hm::inline KorvBase
