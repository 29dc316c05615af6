// Preloaded into the game, this prints the memory that the process holds, and the most it has held, once the
// title has been up for a while, and ends it: when the screens before it have had their time and the memory
// has stood still since. The game is measured as a player starts it: with its own server, its sound device
// and the screens before the title.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Span = std::chrono::milliseconds;

constexpr Span kBeforeTheTitle = 20s, kStill = 10s, kStep = 500ms;
constexpr double kStillMB = 1;

struct Memory {
  double peakMB = 0, residentMB = 0;
};

Memory Measure() {
  Memory memory;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    const double megabytes = std::strtod(line.c_str() + line.find(':') + 1, nullptr) / 1024;
    if (line.starts_with("VmHWM:")) memory.peakMB = megabytes;
    if (line.starts_with("VmRSS:")) memory.residentMB = megabytes;
  }
  return memory;
}

[[gnu::constructor]] void MeasureLater() {
  std::thread([] {
    std::this_thread::sleep_for(kBeforeTheTitle);
    Memory last = Measure();
    for (Span still{0}; still < kStill; still += kStep) {
      std::this_thread::sleep_for(kStep);
      const Memory now = Measure();
      if (std::abs(now.residentMB - last.residentMB) > kStillMB || now.peakMB != last.peakMB) still = {};
      last = now;
    }
    std::printf("game.title_peak_MB\t%f\ngame.title_resident_MB\t%f\n", last.peakMB, last.residentMB);
    std::fflush(stdout);
    std::_Exit(0);
  }).detach();
}

}  // namespace
