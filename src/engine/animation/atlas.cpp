/*
 * Reads an atlas from lines of text, each a page with its size or a region on the latest page.
 * ReadLine carries that page's size from line to line and uses it to turn pixels into fractions of
 * the page. A single bad line makes Parse give up the whole atlas.
 */
#include "engine/animation/atlas.h"

#include <span>

#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace hm {
namespace {

// Reads two words without checking that they are there, so ReadLine counts the words first.
std::optional<Vec2> ParsePair(std::span<const std::string_view> words) {
  const auto x = ParseInt(words[0]), y = ParseInt(words[1]);
  if (!x || !y || *x < 0 || *y < 0) return std::nullopt;
  return Vec2(*x, *y);
}

bool ReadLine(std::span<const std::string_view> words, Vec2& pageSize, Atlas& atlas) {
  if (words.size() == 3 && words[0] == "page") {
    pageSize = ParsePair(words.subspan(1)).value_or(Vec2(0));
    ++atlas.pageCount;
    return pageSize.x > 0 && pageSize.y > 0;
  }
  if (words.size() != 6 || words[0] != "region" || atlas.pageCount == 0) return false;
  const auto corner = ParsePair(words.subspan(2)), size = ParsePair(words.subspan(4));
  if (!corner || !size) return false;
  // On a page of 200 by 100, a corner of 50 20 and a size of 100 40 give 0.25, 0.2 to 0.75, 0.6.
  // The divisor is above 0, because a page without a proper size has already ended the parse.
  const Rect uv{*corner / pageSize, (*corner + *size) / pageSize};
  atlas.regions.push_back({std::string(words[1]), atlas.pageCount - 1, uv});
  return uv.max.x <= 1 && uv.max.y <= 1;
}

}  // namespace

std::optional<Atlas> Atlas::Parse(std::string_view text, std::string_view name) {
  Atlas atlas;
  Vec2 pageSize(0);
  int number = 0;
  for (const std::string& line : Split(text, '\n')) {
    // Blank lines count too, so the number in the message matches the text.
    ++number;
    const auto words = Words(line);
    if (words.empty() || ReadLine(words, pageSize, atlas)) continue;
    LogError("{}:{}: expected a page, or a region that lies on its page", name, number);
    return std::nullopt;
  }
  return atlas;
}

// The pointer leads into `regions` and is valid only while that vector is left unchanged.
const AtlasRegion* Atlas::FindRegion(std::string_view name) const {
  const auto found = std::find_if(regions.begin(), regions.end(), [&](auto& r) { return r.name == name; });
  return found == regions.end() ? nullptr : &*found;
}

std::string AtlasPageName(std::string_view rig, size_t page) {
  // The first page has the bare name of the rig and numbering starts at 2: "ghost", "ghost2",
  // "ghost3".
  return page == 0 ? std::string(rig) : fmt::format("{}{}", rig, page + 1);
}

}  // namespace hm
