/*
 * Takes the text apart from the front, a tag or a run of plain bytes at a time, and records the
 * emphasis of each plain byte.
 */
#include "engine/text/rich_text.h"

#include <algorithm>

namespace hm {

StyledText ParseRichText(std::string_view text, Emphasis base) {
  StyledText styled;
  int boldDepth = 0;
  int italicDepth = 0;
  const auto takeTag = [&text](std::string_view tag, int& depth, int change) {
    if (!text.starts_with(tag)) return false;
    text.remove_prefix(tag.size());
    // Stopping at 0 lets "</b><b>x" still come out bold.
    depth = std::max(depth + change, 0);
    return true;
  };

  while (!text.empty()) {
    if (takeTag("<b>", boldDepth, 1) || takeTag("</b>", boldDepth, -1) || takeTag("<i>", italicDepth, 1) ||
        takeTag("</i>", italicDepth, -1)) {
      continue;
    }
    // Searching from 1 takes a '<' that starts no tag as text, so the loop always moves on: "a<3"
    // gives "a" and then "<3".
    const std::string_view run = text.substr(0, text.find('<', 1));
    styled.plain += run;
    styled.emphasis.resize(styled.plain.size(), {base.bold || boldDepth > 0, base.italic || italicDepth > 0});
    text.remove_prefix(run.size());
  }
  return styled;
}

std::string StripTags(std::string_view text) { return ParseRichText(text).plain; }

}  // namespace hm
