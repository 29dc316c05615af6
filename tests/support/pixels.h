// Comparing drawn colours, which differ a little between graphics drivers.
#pragma once

#include <cstdlib>
#include <ostream>

#include <gmock/gmock.h>

#include "engine/render/bitmap.h"

namespace hm {

inline void PrintTo(Pixel pixel, std::ostream* out) {
  *out << "rgb(" << +pixel.r << ", " << +pixel.g << ", " << +pixel.b << ")";
}

MATCHER_P2(IsPixelNear, expected, tolerance, "looks like " + testing::PrintToString(expected)) {
  return std::abs(arg.r - expected.r) <= tolerance && std::abs(arg.g - expected.g) <= tolerance &&
         std::abs(arg.b - expected.b) <= tolerance;
}

// Alpha is not compared.
inline auto LooksLike(Pixel expected, int tolerance = 3) { return IsPixelNear(expected, tolerance); }

}  // namespace hm
