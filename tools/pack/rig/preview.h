// A contact sheet of a rig's animations, for the artist to judge without starting the game.
#pragma once

#include <string>
#include <vector>

#include "pack/files.h"

namespace hm::pack {

struct PreviewOptions {
  Path rig, out;
  std::vector<std::string> animations;  // all of them when empty; "A+B" lays B over A
  std::string skin;
  std::vector<float> area;  // x, y, width and height in the drawing; its page when empty
  int frames = 3;           // of each animation, from its start to its end; one shows the end
  int columns = 3;
  int width = 1920;  // of the sheet
};

void PreviewRig(const PreviewOptions& options, const Path& content);

}  // namespace hm::pack
