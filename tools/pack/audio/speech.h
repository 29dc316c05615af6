// Turns text into speech with Flite, in a voice described as in content/voices.json.
#pragma once

#include "pack/audio/clip.h"
#include "pack/files.h"

namespace hm::pack {

// A line of the story as it should be read out: no markers, plain punctuation, and each word that
// `respellings` has as it is spelt there. Empty when the line has no word in it.
std::string Pronounceable(std::string_view line, const Json& respellings);

// In mono at `rate`.
Clip Speak(const std::string& text, const Json& voice, int rate);

}  // namespace hm::pack
