// The <b> and <i> tags of a text field. Anything else between angle brackets is ordinary text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hm {

struct Emphasis {
  bool bold = false;
  bool italic = false;

  bool operator==(const Emphasis&) const = default;
};

struct StyledText {
  std::string plain;
  std::vector<Emphasis> emphasis;  // One for each byte of `plain`.
};

// Tags nest and add to `base`. An unclosed one lasts to the end; a stray closing one is dropped.
StyledText ParseRichText(std::string_view text, Emphasis base = {});

std::string StripTags(std::string_view text);

}  // namespace hm
