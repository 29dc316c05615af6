// A content package: a zip archive whose entries are assets, named by their path without the last extension.
// What was loaded is cached while the package is open, and outlives it. Any thread may load.
//
// A package may shadow another of the same name, as an installed copy shadows the shipped one: an asset that
// it lacks, or holds damaged, is taken from the package under it.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/io/asset.h"
#include "engine/io/workers.h"

namespace hm {

// Remembers, without owning them, the assets that came from packages, so that one still in use is not decoded
// again when its package is reopened.
struct LiveAssets;
std::shared_ptr<LiveAssets> MakeLiveAssets();

// One asset on its way from a worker thread.
template <class T>
class AssetRequest {
 public:
  AssetRequest() = default;
  AssetRequest(Job job, std::shared_ptr<std::shared_ptr<T>> result)
      : m_job(std::move(job)), m_result(std::move(result)) {}

  bool IsDone() const { return m_job.IsDone(); }

  // Null until done, and when the asset is missing or damaged.
  std::shared_ptr<T> Get() const { return m_result && IsDone() ? *m_result : nullptr; }

 private:
  Job m_job;
  std::shared_ptr<std::shared_ptr<T>> m_result;
};

class Package : public std::enable_shared_from_this<Package> {
  struct Archive;

 public:
  // Null when the file is missing, and, with a logged error, when it is damaged. Opened over `under`, it
  // shadows that package, and is `under` itself when the file is missing or damaged.
  static std::shared_ptr<Package> Open(const std::string& path, std::shared_ptr<LiveAssets> live = nullptr,
                                       std::shared_ptr<Package> under = nullptr);

  Package(std::unique_ptr<Archive> archive, std::shared_ptr<Package> under);
  ~Package();

  bool Contains(std::string_view name) const;

  // Sorted, each name once.
  std::vector<std::string> Names() const;

  // The names of the entries with this extension (".xml").
  std::vector<std::string> Names(std::string_view extension) const;

  // Null when there is no such asset, and, with a logged error, when it is damaged.
  template <class T>
  std::shared_ptr<T> Load(std::string_view name) {
    static_assert(Asset<T>);
    Kind kind{typeid(T), [](AssetData data) -> std::shared_ptr<void> { return T::Decode(std::move(data)); }};
    if constexpr (requires { T::kExtensions; }) kind.extensions = T::kExtensions;
    if constexpr (requires {
                    T::DecodePage;
                    T::Cut;
                  }) {
      kind.decodePage = [](AssetData data, std::span<const PageRegion> regions) -> std::shared_ptr<void> {
        return T::DecodePage(std::move(data), regions);
      };
      kind.cut = [](const std::shared_ptr<void>& page, std::string name,
                    size_t region) -> std::shared_ptr<void> {
        return T::Cut(std::static_pointer_cast<T>(page), std::move(name), region);
      };
    }
    return std::static_pointer_cast<T>(Load(name, kind));
  }

  template <class T>
  AssetRequest<T> LoadAsync(std::string_view name, Workers& workers) {
    auto result = std::make_shared<std::shared_ptr<T>>();
    return {workers.Run([self = shared_from_this(), asset = std::string(name), result] {
              *result = self->template Load<T>(asset);
            }),
            result};
  }

  // Empties the cache. What is in use elsewhere lives on and is found again.
  void ReleaseUnused();

 private:
  struct Kind {
    const std::type_info& type;
    std::shared_ptr<void> (*decode)(AssetData);
    std::span<const std::string_view> extensions;
    std::shared_ptr<void> (*decodePage)(AssetData, std::span<const PageRegion>) = nullptr;
    std::shared_ptr<void> (*cut)(const std::shared_ptr<void>&, std::string, size_t) = nullptr;
  };
  struct Entry;

  std::shared_ptr<void> Load(std::string_view name, const Kind& kind);
  std::shared_ptr<void> LoadOwn(std::string_view name, const Kind& kind);
  // The asset that `decode` makes of an entry, cached under `number`.
  std::shared_ptr<void> Decoded(uint64_t number, const Entry& entry, std::string_view name, const Kind& kind,
                                const std::function<std::shared_ptr<void>(AssetData)>& decode);

  std::unique_ptr<Archive> m_archive;
  std::shared_ptr<Package> m_under;
};

}  // namespace hm
