// The game in a window.

#include <chrono>
#include <random>

#include "app/command_line.h"
#include "engine/audio/sound_device.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/window.h"

namespace hm {
namespace {

void Play(const AppOptions& options) {
  // Stays in scope until Play returns, so warnings and errors also reach the terminal while the
  // window opens and the app shuts down. Info lines are left out here.
  const LogListener console([](Severity severity, std::string_view line) {
    if (severity != Severity::Info) fmt::print(stderr, "{}\n", line);
  });
  Clock clock(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
  Random random(std::random_device{}());
  Input input;
  Screen screen;
  DesktopPlatform platform;
  Window window("The Hollowmere", screen, input);

  // Declared after the clock, input, screen, platform and window, so it is destroyed before them.
  // The host holds a pointer to the window's surface, which must outlive the app.
  const App app(options, {.clock = clock,
                          .random = random,
                          .input = input,
                          .screen = screen,
                          .platform = platform,
                          .soundDevice = SoundDevice::OpenSpeakers(),
                          .window = &window.GetSurface()});
  if (app.ServerIsLocal()) platform.AssumeReachable();
  window.Run(app.engine());
}

}  // namespace
}  // namespace hm

int main(int argc, char** argv) {
  hm::AppOptions options;
  CLI::App command("The Hollowmere: an illustrated horror story in seven chapters");
  hm::AddAppOptions(command, options);
  // On a parse error or a request for help this macro returns from main with CLI11's own exit
  // code, so Play is not reached.
  CLI11_PARSE(command, argc, argv);
  try {
    hm::Play(options);
  } catch (const std::exception& error) {
    // A failed start, such as missing assets, ends as one line on stderr and exit code 1.
    fmt::print(stderr, "hollowmere: {}\n", error.what());
    return 1;
  }
}
