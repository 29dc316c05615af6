// The screen as the game sees it, and what the game asks of it. The window, where there is one, keeps the
// facts true and carries the wishes out between frames.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace hm {

struct Screen {
  static constexpr int kBestQuality = 5;
  // What the interface and the pictures are made for.
  static constexpr IVec2 kDesignSize{1920, 1080};

  // In real pixels.
  IVec2 size{1280, 720};
  IVec2 displaySize{1920, 1080};

  bool fullScreen = false;
  std::optional<IVec2> wantedSize;
  int targetFrameRate = 60;
  int qualityLevel = kBestQuality;  // Lower levels show fewer particles.
  bool runInBackground = true;
};

}  // namespace hm
