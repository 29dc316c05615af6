// A story line whose markers "[b]", "[/b]", "[i]" and "[/i]", each a word of its own, have become rich-text
// tags.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hm {

struct MarkedLine {
  // A closing marker that closes nothing is dropped; a marker left open is closed at the end.
  explicit MarkedLine(std::string_view line = {});

  void LogStrayMarkers() const;

  // Every word is followed by one blank.
  std::string tagged;
  bool strayItalicEnd = false;
  bool strayBoldEnd = false;
};

}  // namespace hm
