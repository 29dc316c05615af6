/*
 * Walks a line word by word, swaps markers for tags, and remembers closing markers that had no
 * opening one so that they can be logged later.
 */
#include "story/engine/marked_line.h"

#include <utility>

#include "framework/services/d.h"

namespace hm {

MarkedLine::MarkedLine(std::string_view line) {
  bool italic = false;
  bool bold = false;
  const auto open = [this](bool& isOpen, std::string_view tag) {
    // A second "[i]" while italics are open adds no tag.
    if (!std::exchange(isOpen, true)) tagged += tag;
  };
  const auto close = [this](bool& isOpen, std::string_view tag) {
    if (isOpen) tagged += tag;
    return std::exchange(isOpen, false);
  };

  tagged.reserve(line.size() + 1);
  // Because of `<=` an empty line still yields one empty word, and so one blank. After the last
  // word `start` passes the size, which ends the loop.
  for (size_t start = 0; start <= line.size();) {
    const std::string_view word = line.substr(start, line.find(' ', start) - start);
    start += word.size() + 1;
    if (word == "[i]") {
      open(italic, "<i>");
    } else if (word == "[b]") {
      open(bold, "<b>");
    } else if (word == "[/i]") {
      strayItalicEnd |= !close(italic, "</i>");
    } else if (word == "[/b]") {
      strayBoldEnd |= !close(bold, "</b>");
    } else {
      tagged.append(word).push_back(' ');
    }
  }
  close(italic, "</i>");
  close(bold, "</b>");
}

void MarkedLine::LogStrayMarkers() const {
  if (strayItalicEnd) D::Error("ERROR TRYING TO CLOSE AN ITALIZED LINE WITHOUT STARTING IT");
  if (strayBoldEnd) D::Error("ERROR TRYING TO CLOSE AN BOLD LINE WITHOUT STARTING IT");
}

}  // namespace hm
