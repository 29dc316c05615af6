// Plays notes on the sampled instruments of the Fluid sound fonts.
#pragma once

#include "pack/audio/clip.h"
#include "pack/audio/notation.h"

namespace hm::pack {

// The notes, timed in seconds and in order, with no room around them. The names are in instruments.cpp.
Clip Play(std::string_view instrument, std::vector<Note> notes, int channels);

}  // namespace hm::pack
