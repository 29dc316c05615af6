#include "pack/atlas.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include <fmt/core.h>
#include <webp/decode.h>

#include "engine/io/asset.h"
#include "pack/image.h"

namespace hm::pack {
namespace {

// Larger pictures gain little from sharing and would make every page large.
constexpr int kLargestSide = 1024;
constexpr int kLargestArea = 256 * 256;
// Of copied edge pixels around each picture. Places and sizes are in steps of kStep, so that the first
// mipmaps, which average blocks of kStep by kStep, never mix two pictures.
constexpr int kMargin = 4;
constexpr int kStep = 4;
constexpr int kPageSide = 2048;

constexpr std::string_view kPageFolder = "atlas/";
// The folders of screens that show no picture of another: each gets pages of its own, so that the story and
// the title do not hold the collections' and minigames' pictures. The rest, which the story draws one after
// another, share theirs.
constexpr std::string_view kFoldersApart[] = {"BranchTree", "Journal", "Minigames"};

int RoundUp(int value) { return (value + kStep - 1) / kStep * kStep; }

struct Placed {
  std::string entry;
  Image image;
  int page = 0, x = 0, y = 0;  // of the picture itself, inside its margin

  int CellWidth() const { return RoundUp(image.width + 2 * kMargin); }
  int CellHeight() const { return RoundUp(image.height + 2 * kMargin); }
};

// Straight alpha, as stored.
Image Decoded(const std::string& entry, const std::string& bytes) {
  Image image;
  uint8_t* pixels = WebPDecodeBGRA(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image.width,
                                   &image.height);
  if (!pixels) throw std::runtime_error(entry + ": not a WebP picture");
  image.pixels.resize(size_t(image.width) * image.height);
  std::memcpy(image.pixels.data(), pixels, image.pixels.size() * sizeof(uint32_t));
  WebPFree(pixels);
  return image;
}

std::string_view GroupOf(std::string_view entry) {
  const std::string_view folder = entry.substr(0, entry.find('/'));
  return std::ranges::find(kFoldersApart, folder) != std::end(kFoldersApart) ? folder : std::string_view();
}

// Rows of pictures, tallest first, each row as high as its first; a group begins on a page of its own. Gives
// the number of pages.
int Shelve(std::vector<Placed>& pictures) {
  std::ranges::sort(pictures, [](const Placed& a, const Placed& b) {
    return std::tuple(GroupOf(a.entry), -a.CellHeight(), -a.CellWidth(), a.entry) <
           std::tuple(GroupOf(b.entry), -b.CellHeight(), -b.CellWidth(), b.entry);
  });
  int page = 0, x = 0, y = 0, rowHeight = 0;
  std::string_view group = pictures.empty() ? std::string_view() : GroupOf(pictures.front().entry);
  for (Placed& picture : pictures) {
    if (GroupOf(picture.entry) != group) {
      group = GroupOf(picture.entry);
      ++page;
      x = y = rowHeight = 0;
    }
    if (x + picture.CellWidth() > kPageSide) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    if (y + picture.CellHeight() > kPageSide) {
      ++page;
      x = y = rowHeight = 0;
    }
    rowHeight = std::max(rowHeight, picture.CellHeight());
    picture.page = page;
    picture.x = x + kMargin;
    picture.y = y + kMargin;
    x += picture.CellWidth();
  }
  return page + 1;
}

void Draw(const Placed& picture, Image& page) {
  for (int y = -kMargin; y < picture.CellHeight() - kMargin; ++y) {
    for (int x = -kMargin; x < picture.CellWidth() - kMargin; ++x) {
      page.At(picture.x + x, picture.y + y) = picture.image.At(std::clamp(x, 0, picture.image.width - 1),
                                                               std::clamp(y, 0, picture.image.height - 1));
    }
  }
}

}  // namespace

PackageFiles AtlasPictures(const PackageFiles& files) {
  // A rig's pages ("door", "door2") are textures of its own atlas.
  const auto isRigPage = [&](std::string_view stem) {
    if (files.contains(std::string(stem) + ".atlas.txt")) return true;
    const size_t digits = stem.find_last_not_of("0123456789") + 1;
    return digits < stem.size() && files.contains(std::string(stem.substr(0, digits)) + ".atlas.txt");
  };
  PackageFiles pictures;
  for (const auto& [entry, file] : files) {
    constexpr std::string_view kExtension = ".webp";
    if (!entry.ends_with(kExtension) || entry.starts_with(kPageFolder) ||
        isRigPage(std::string_view(entry).substr(0, entry.size() - kExtension.size()))) {
      continue;
    }
    const std::string bytes = ReadFile(file);
    int width = 0, height = 0;
    if (!WebPGetInfo(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &width, &height)) continue;
    if (std::max(width, height) <= kLargestSide && width * height <= kLargestArea) pictures[entry] = file;
  }
  return pictures;
}

Assets MakeAtlas(const std::string& package, const PackageFiles& pictures) {
  std::vector<Placed> placed;
  for (const auto& [entry, file] : pictures) placed.push_back({entry, Decoded(entry, ReadFile(file))});
  const int pageCount = Shelve(placed);

  Assets assets;
  std::string index;
  for (int number = 0; number < pageCount; ++number) {
    int height = 0;
    for (const Placed& picture : placed) {
      if (picture.page == number) height = std::max(height, picture.y - kMargin + picture.CellHeight());
    }
    Image page(kPageSide, height);
    const std::string name = fmt::format("{}{}.webp", kPageFolder, number);
    for (const Placed& picture : placed) {
      if (picture.page != number) continue;
      Draw(picture, page);
      index += fmt::format("{}\t{}\t{}\t{}\t{}\t{}\n", picture.entry, name, picture.x, picture.y,
                           picture.image.width, picture.image.height);
    }
    assets.push_back({package, name, EncodeStraightWebp(page)});
  }
  assets.push_back({package, std::string(kAtlasIndexEntry), index});
  return assets;
}

}  // namespace hm::pack
