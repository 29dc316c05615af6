// Assets by address: "ui/panel" is in the built-in package `resources`, "portraits:rose" in a content package
// that the game finds. The engine owns the one instance; it is used on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/package.h"

namespace hm {

class Assets {
 public:
  // Answers the package that holds `asset` when `package` is asked for, or null.
  using Finder = std::function<std::shared_ptr<Package>(std::string_view package, std::string_view asset)>;

  explicit Assets(std::string folder);

  // The folder of the files that ship with the app, without a closing slash.
  const std::string& Folder() const { return m_folder; }

  void SetFinder(Finder finder) { m_finder = std::move(finder); }

  // Null, with a logged error, when the asset is missing or damaged.
  template <class T>
  std::shared_ptr<T> Load(std::string_view address) {
    auto asset = TryLoad<T>(address);
    if (!asset) ReportMissing(address);
    return asset;
  }

  // As Load, for callers to whom a missing asset is no error.
  template <class T>
  std::shared_ptr<T> TryLoad(std::string_view address) {
    const auto package = PackageOf(address);
    return package ? package->Load<T>(NameOf(address)) : nullptr;
  }

  template <class T>
  AssetRequest<T> LoadAsync(std::string_view address, Workers& workers) {
    if (const auto package = PackageOf(address)) return package->LoadAsync<T>(NameOf(address), workers);
    ReportMissing(address);
    return {};
  }

  bool Contains(std::string_view address) { return PackageOf(address) != nullptr; }

  // The built-in package; null when the folder has none.
  const std::shared_ptr<Package>& Resources() const { return m_resources; }

  // Package::Open, sharing the assets still in use with earlier openings of the same file.
  std::shared_ptr<Package> OpenPackage(const std::string& path,
                                       std::shared_ptr<Package> under = nullptr) const {
    return Package::Open(path, m_live, std::move(under));
  }

  // Frees the built-in assets that nothing uses.
  void ReleaseUnused();

 private:
  static std::string_view NameOf(std::string_view address) { return address.substr(address.find(':') + 1); }
  static void ReportMissing(std::string_view address);
  std::shared_ptr<Package> PackageOf(std::string_view address);

  std::string m_folder;
  std::shared_ptr<LiveAssets> m_live;
  std::shared_ptr<Package> m_resources;
  Finder m_finder;
};

}  // namespace hm
