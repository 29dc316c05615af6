// The answers given and the minigame results of the current stage, by line id. A save stores them so that a
// replay of the stage takes the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hm {

class AnswerCache {
 public:
  // "12_0_45_2_": line 12 got 0 and line 45 got 2. A pair that is not two integers is left out.
  static AnswerCache Parse(std::string_view text);
  std::string Text() const;

  void Set(int32_t line, int32_t value);
  std::optional<int32_t> Find(int32_t line) const;

 private:
  using Entry = std::pair<int32_t, int32_t>;
  std::vector<Entry> m_entries;
};

}  // namespace hm
