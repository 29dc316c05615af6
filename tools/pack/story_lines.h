// The lines of the stage scripts, which are the source of the story's English text and of its voices.
#pragma once

#include <string>
#include <vector>

#include "pack/plan.h"

namespace hm::pack {

struct StoryLine {
  Path file;
  int line = 0;
  int stage = 0;
  std::string key;  // In the text table, and the name of the voice clip.
  std::string text;
  std::string voice;  // The character or narration channel that speaks it; empty when nobody does.
};

// Every line, question and answer that has a key.
std::vector<StoryLine> ReadStoryLines(Plan& plan);

}  // namespace hm::pack
