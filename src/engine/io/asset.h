// What makes a type an asset that packages can load.
#pragma once

#include <concepts>
#include <memory>
#include <string>

namespace hm {

struct AssetData {
  std::string name;
  std::string origin;  // "package/entry.ext", for messages.
  std::string bytes;
};

// Decode logs and returns null on damage, and may run on a worker thread.
//
// A type that lists its extensions, `static constexpr std::string_view kExtensions[] = {".png", ".webp"}`, is
// given only such entries, so that "door.png" and "door.xml" can share a package.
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
