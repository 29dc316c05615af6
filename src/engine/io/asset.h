// What makes a type an asset that packages can load.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace hm {

// The index of a package's atlas pages, which the content build adds to a package so that small pictures that
// are drawn together share a texture. A package works as well without one. The index has a line for each
// picture, its cells between tabs: the picture's entry as it would stand alone ("ui/panel.webp"), the entry
// of its page ("atlas/0.webp"), and the x, y, width and height of its region in pixels from the page's top
// left. An entry of the package itself goes before a line of the index.
inline constexpr std::string_view kAtlasIndexEntry = "atlas/pictures.tsv";

struct PageRegion {
  std::string entry;  // for messages
  IVec2 origin{0}, size{0};
};

// Reads an entry's bytes again, the same as they were read first even when its package has been replaced or
// closed since; nothing when they can no longer be read. Any thread may call it.
using EntryReader = std::function<std::optional<std::string>()>;

struct AssetData {
  std::string name;
  std::string origin;  // "package/entry.ext", for messages.
  std::string bytes;
  // Empty for bytes that come from no package, or from none that can read them again.
  EntryReader again;
};

// Decode logs and returns null on damage, and may run on a worker thread.
//
// A type that lists its extensions, `static constexpr std::string_view kExtensions[] = {".png", ".webp"}`, is
// given only such entries, so that "door.png" and "door.xml" can share a package.
//
// A type that can also be a region of an atlas page has `static std::shared_ptr<T> DecodePage(AssetData,
// std::span<const PageRegion>)` for the page and `static std::shared_ptr<T> Cut(const std::shared_ptr<T>&
// page, std::string name, size_t region)` for each of its pictures. Other types find no picture of an atlas.
template <class T>
concept Asset = requires(AssetData data) {
  { T::Decode(std::move(data)) } -> std::convertible_to<std::shared_ptr<T>>;
};

// An entry's bytes as they are.
struct TextAsset {
  std::string name;
  std::string origin;
  std::string text;

  static std::shared_ptr<TextAsset> Decode(AssetData data) {
    return std::make_shared<TextAsset>(
        TextAsset{std::move(data.name), std::move(data.origin), std::move(data.bytes)});
  }
};

}  // namespace hm
