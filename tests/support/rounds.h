// The fault tests run briefly in CI and at length under scripts/faults, which sets these variables.
#pragma once

#include <cstdlib>

#include "engine/core/strings.h"

namespace hm {

inline int NumberFromEnvironment(const char* name, int fallback) {
  const char* const text = std::getenv(name);
  return text ? ParseInt(text).value_or(fallback) : fallback;
}

inline int FaultSeed() { return NumberFromEnvironment("HOLLOWMERE_SEED", 1); }
inline int FaultRounds(int inCi) { return NumberFromEnvironment("HOLLOWMERE_ROUNDS", inCi); }

}  // namespace hm
