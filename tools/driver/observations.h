// What a player could see and hear of the running game. Looking changes nothing, and makes no service.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace hm {

class Engine;

// Something that a tap at the centre of its rectangle would reach and work now.
struct ControlView {
  std::string name;
  std::string label;
  Rect rect;  // in pixels from the top left
};

struct StoryView {
  int32_t stage = 0;
  int32_t idx = 0;
  std::string state;
  std::string mode;
  std::string speaker;
  std::string line;  // as typed so far, without tags
};

std::vector<ControlView> ObserveControls(Engine& engine);
std::vector<std::string> ObserveTexts(Engine& engine);

// Layout names, bottom first.
std::vector<std::string> ObservePopups();
// Nothing outside the story.
std::optional<StoryView> ObserveStory();
// The slot's, then the game-wide ones over them.
std::map<std::string, int32_t> ObserveVariables();

}  // namespace hm
