// A question with its answers, as the engine builds it from a `question` command and the `choice`s after it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hm {

struct VNQuestion {
  struct VNChoice {
    std::string choiceText;
    std::vector<std::string> consequences;
  };

  int32_t getChoiceAmount() const { return static_cast<int32_t>(choices.size()); }

  std::string questionText;
  int32_t vnidx = 0;
  std::vector<VNChoice> choices;
};

}  // namespace hm
