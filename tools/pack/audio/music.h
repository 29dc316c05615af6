// Performs a score: NAME.music.json, as docs/audio.md describes it.
#pragma once

#include "pack/audio/clip.h"
#include "pack/files.h"

namespace hm::pack {

// In stereo. Unless the score says that it ends, it repeats without a seam.
Clip Perform(const Json& score);

}  // namespace hm::pack
