// The little language of rig sources: clauses between semicolons, each a verb and its words.
// Whatever does not fit throws, saying what was expected.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/timeline.h"

namespace hm::pack {

struct Clause {
  std::string verb;
  std::vector<std::string> words;

  const std::string& Word(size_t index) const;
  // All the numbers from the word `first` on, whether commas or blanks part them.
  std::vector<float> Numbers(size_t fewest, size_t most, size_t first = 0) const;
  float Number() const { return Numbers(1, 1)[0]; }
};

// Does `work`, and puts `place` in front of any complaint.
void Within(std::string_view place, const std::function<void()>& work);

void ForEachClause(std::string_view text, const std::function<void(const Clause&)>& visit);

float ParseNumber(std::string_view word);

struct PropertyValue {
  RigProperty property;
  float value;
};

// What `verb` sets when it is given `value`, turned from the drawing's axes (y down, clockwise) to the rig's.
std::vector<PropertyValue> ParseProperty(std::string_view verb, std::string_view value);

// The waves of a clause like "sway rot 3 4.5 0.25". Nothing when its verb is no wave.
std::optional<std::vector<Wave>> ParseWaves(const Clause& clause, int bone);

std::optional<KeyCurve> ParseCurve(std::string_view word);

}  // namespace hm::pack
