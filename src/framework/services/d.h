// The game's logger. A line goes to the engine's console when that is switched on, and, when the caller asks,
// into a buffer that the service host appends to Log/Log.txt. Any thread may log.
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/core/log.h"

namespace hm::inline KorvBase {

// Each level holds the bits of every more severe one.
enum class LogLevel : int32_t { Nothing = 0, Error = 0x1, Exception = 0x11, Warning = 0x111, Info = 0x1111 };

class D {
 public:
  static constexpr int32_t MAX_LOG_SIZE = 10485760;

  static void Log(std::string_view message, bool saveToFile = false);
  static void Warn(std::string_view message, bool saveToFile = false);
  static void Error(std::string_view message, bool saveToFile = true);

  // Two lines: the message, then the error's type and the place that caught it.
  static void Exception(const std::exception& exception, bool saveToFile = true,
                        const char* file = __builtin_FILE(), int line = __builtin_LINE());

  static void Assert(bool, std::string_view = {}) {}
  static void Assert(bool condition, std::string_view assertString, bool pauseOnFail);

  // Throws FileError, and then keeps the buffer whole.
  static void SaveLog();
  // Whether a warning, an error or an exception waits for SaveLog. Those say why input was refused, and must
  // reach the file even if the game is killed soon after.
  static bool ProblemWaiting();

  static void SetConsole(bool enabled, LogLevel level = LogLevel::Exception);

  // While it lives, the engine's warnings and errors are filed as ours are, so that the log file also says
  // why a package, a picture or the preferences were refused. The app keeps one for as long as it runs.
  static LogListener EngineLinesToFile();

  // For the driver and tests: until the run ends, `observer` hears every line that the console does not get.
  static void SetObserver(LogListener::Handler observer);

 private:
  friend class Runtime;
  static void Reset();
};

}  // namespace hm::inline KorvBase
