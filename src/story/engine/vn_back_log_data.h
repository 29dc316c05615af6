// One row of the backlog. The engine collects them and the backlog panel takes them.
#pragma once

#include <cstddef>
#include <string>

namespace hm {

inline constexpr size_t MAX_BACKLOG_LINES = 300;

struct VNBackLogData {
  enum class Type { Speech, Question, Narration, ChangeChapter };

  Type type = Type::Narration;
  std::string text;  // With rich-text tags.
  // Speech only: the speaker as shown, the voice clip, and the character key that picks its volume channel.
  std::string name;
  std::string soundFile;
  std::string ActualCharName;
};

}  // namespace hm
