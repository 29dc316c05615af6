// The screen as the game sees it, and what the game asks of it. The window, where there is one, keeps the
// facts true and carries the wishes out between frames.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace hm {

struct Screen {
  // In real pixels.
  IVec2 size{1280, 720};

  bool fullScreen = false;
  std::optional<IVec2> wantedSize;
  int targetFrameRate = 60;
  int qualityLevel = 0;
  bool runInBackground = true;
};

}  // namespace hm
