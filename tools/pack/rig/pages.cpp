/*
 * Sorts the cut-outs into groups that may share pages, then fills pages for one group after
 * another until none of its pictures is left over. A page's layout is chosen among several widths,
 * each laid out in full by the same skyline method. Pictures are handled by pointer into the
 * caller's list until their pixels are copied. The text grows together with the images, so its
 * page lines keep their order.
 */
#include "pack/rig/pages.h"

#include <fmt/core.h>
#include <glm/common.hpp>

namespace hm::pack {
namespace {

// A picture's edge is repeated this far, so that filtering never reaches a neighbour, at half size either.
constexpr int kGutter = 4;

// `corner` is the top left pixel of the picture itself; its cell starts kGutter further left and
// up.
struct Placement {
  const Cutout* cutout;
  IVec2 corner;
};

struct Layout {
  std::vector<Placement> placed;
  std::vector<const Cutout*> leftOver;
  IVec2 size{0};

  // Fewer pictures left over win first; the area decides only between layouts that leave out
  // equally many.
  auto Cost() const { return std::pair(leftOver.size(), size.x * size.y); }
};

// Even, so that halving a page keeps the pictures apart.
IVec2 CellOf(const Cutout& cutout) {
  // A picture of 5 by 8 is rounded up to 6 by 8, and with its gutters takes a cell of 14 by 16.
  return (IVec2(cutout.image.width, cutout.image.height) + 1) / 2 * 2 + 2 * kGutter;
}

// Drops each cell, in turn, where it comes to rest nearest to the top.
Layout LayOut(const std::vector<const Cutout*>& cutouts, int width, int height) {
  Layout layout;
  // For each column, the first free row beneath what has been placed there.
  std::vector<int> skyline(width);
  for (const Cutout* cutout : cutouts) {
    const IVec2 cell = CellOf(*cutout);
    IVec2 best(0, height);
    for (int x = 0; x + cell.x <= width; x += 2) {
      // Where the level does not change, a start further left lets the cell rest at least as high,
      // and that one has been tried.
      if (x > 0 && skyline[x] == skyline[x - 1]) continue;
      const int y = *std::max_element(skyline.begin() + x, skyline.begin() + x + cell.x);
      if (y < best.y) best = {x, y};
    }
    // Holds as well for a cell wider than the page: no place was tried, so `best.y` is still
    // `height`.
    if (best.y + cell.y > height) {
      layout.leftOver.push_back(cutout);
      continue;
    }
    std::fill_n(skyline.begin() + best.x, cell.x, best.y + cell.y);
    layout.placed.push_back({cutout, best + kGutter});
    layout.size = glm::max(layout.size, best + cell);
  }
  return layout;
}

Layout TightestLayout(const std::vector<const Cutout*>& cutouts, int longestSide) {
  Layout best = LayOut(cutouts, longestSide, longestSide);
  for (const int width : {3072, 2560, 2048, 1536, 1024, 512}) {
    if (width >= longestSide) continue;
    // Strictly less, so a tie keeps the wider layout tried before it.
    if (Layout layout = LayOut(cutouts, width, longestSide); layout.Cost() < best.Cost())
      best = std::move(layout);
  }
  return best;
}

void Paste(const Image& image, IVec2 corner, Image& page) {
  for (int y = -kGutter; y < image.height + kGutter; ++y) {
    for (int x = -kGutter; x < image.width + kGutter; ++x) {
      page.At(corner.x + x, corner.y + y) =
          image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    }
  }
}

void PackInto(std::vector<const Cutout*> waiting, int longestSide, AtlasPages& pages) {
  while (!waiting.empty()) {
    const Layout layout = TightestLayout(waiting, longestSide);
    // Each round has to place something, or the loop would never end.
    if (layout.placed.empty()) {
      throw std::runtime_error(
          fmt::format("\"{}\" is too large for a page: lower its res", waiting[0]->name));
    }
    Image& page = pages.images.emplace_back(layout.size.x, layout.size.y);
    pages.text += fmt::format("page {} {}\n", page.width, page.height);
    for (const auto& [cutout, corner] : layout.placed) {
      const Image& image = cutout->image;
      Paste(image, corner, page);
      pages.text +=
          fmt::format("region {} {} {} {} {}\n", cutout->name, corner.x, corner.y, image.width, image.height);
    }
    waiting = layout.leftOver;
  }
}

}  // namespace

AtlasPages PackPages(const std::vector<Cutout>& cutouts, int longestSide, bool apart) {
  // Pieces beyond the page are seen only on screens of another shape, beside it or above and below it.
  const auto group = [&](const Cutout* cutout) {
    return std::pair(apart ? cutout->resolution : 1, static_cast<int>(cutout->lies));
  };
  std::vector<const Cutout*> all;
  all.reserve(cutouts.size());
  for (const Cutout& cutout : cutouts) all.push_back(&cutout);
  // Groups must lie together for the loop below. Within one, tall pictures go first, to leave
  // fewer gaps under later ones, and the name settles ties so that the order does not vary.
  std::sort(all.begin(), all.end(), [&](auto* a, auto* b) {
    return std::tuple(group(a), a->image.height, a->name) > std::tuple(group(b), b->image.height, b->name);
  });

  AtlasPages pages;
  for (auto first = all.begin(); first != all.end();) {
    const auto end =
        std::find_if(first, all.end(), [&](auto* cutout) { return group(cutout) != group(*first); });
    PackInto({first, end}, longestSide, pages);
    first = end;
  }
  return pages;
}

}  // namespace hm::pack
