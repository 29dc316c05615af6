// What this process has used so far.
#pragma once

#include <ctime>

#include <sys/resource.h>

namespace hm {

inline double Milliseconds(clockid_t clock) {
  timespec now;
  clock_gettime(clock, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

inline double RealMs() { return Milliseconds(CLOCK_MONOTONIC); }
// With the threads of a software rasteriser.
inline double ProcessCpuMs() { return Milliseconds(CLOCK_PROCESS_CPUTIME_ID); }
inline double ThreadCpuMs() { return Milliseconds(CLOCK_THREAD_CPUTIME_ID); }

inline double PeakMegabytes() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

}  // namespace hm
