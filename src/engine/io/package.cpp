#include "engine/io/package.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <typeindex>

#include <sys/stat.h>
#include <zip.h>

#include "engine/core/c_handle.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace hm {
namespace {

// An archive states its entries' sizes itself, so a damaged one could ask for any amount of memory.
constexpr uint64_t kLargestEntry = 512 << 20;

struct Entry {
  uint64_t index;
  std::string extension;
};

using AssetKey = std::pair<uint64_t, std::type_index>;

// Differs for every version of every file.
std::string VersionOf(const struct stat& file) {
  return fmt::format("{}:{}:{}:{}.{}", file.st_dev, file.st_ino, file.st_size, file.st_mtim.tv_sec,
                     file.st_mtim.tv_nsec);
}

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

struct LiveAssets {
  using Key = std::pair<std::string, AssetKey>;

  std::shared_ptr<void> Find(const Key& key) {
    const std::scoped_lock lock(mutex);
    const auto found = assets.find(key);
    return found == assets.end() ? nullptr : found->second.lock();
  }

  // When two threads decoded the same asset, both get the first one's.
  std::shared_ptr<void> Share(const Key& key, std::shared_ptr<void> asset) {
    const std::scoped_lock lock(mutex);
    std::weak_ptr<void>& known = assets[key];
    if (auto first = known.lock()) return first;
    known = asset;
    return asset;
  }

  void ForgetDead() {
    const std::scoped_lock lock(mutex);
    std::erase_if(assets, [](const auto& entry) { return entry.second.expired(); });
  }

  std::mutex mutex;
  std::map<Key, std::weak_ptr<void>> assets;
};

std::shared_ptr<LiveAssets> MakeLiveAssets() { return std::make_shared<LiveAssets>(); }

struct Package::Archive {
  std::string name;
  std::string version;
  std::multimap<std::string, Entry, std::less<>> entries;
  std::shared_ptr<LiveAssets> live;

  std::mutex zipMutex;
  CHandle<zip_t, zip_discard> zip;

  std::mutex cacheMutex;
  std::map<AssetKey, std::shared_ptr<void>> cache;

  void ListEntries() {
    const uint64_t count = zip_get_num_entries(zip.get(), 0);
    for (uint64_t index = 0; index < count; ++index) {
      const char* text = zip_get_name(zip.get(), index, 0);
      const std::string_view path = text ? text : "";
      if (!IsSafeRelativeName(path) || path.ends_with('/')) continue;
      size_t dot = path.find_last_of("./");
      if (dot == path.npos || path[dot] == '/') dot = path.size();
      entries.emplace(path.substr(0, dot), Entry{index, std::string(path.substr(dot))});
    }
  }

  const Entry* Find(std::string_view asset, std::span<const std::string_view> extensions) const {
    for (auto [at, end] = entries.equal_range(asset); at != end; ++at) {
      if (extensions.empty() || std::ranges::count(extensions, at->second.extension)) return &at->second;
    }
    return nullptr;
  }

  std::optional<std::string> Read(const Entry& entry) {
    const std::scoped_lock lock(zipMutex);
    zip_stat_t about;
    if (zip_stat_index(zip.get(), entry.index, 0, &about) != 0 || about.size > kLargestEntry) return {};
    const CHandle<zip_file_t, zip_fclose> file(zip_fopen_index(zip.get(), entry.index, 0));
    if (!file) return {};
    std::string bytes(about.size, '\0');
    if (zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes)) return {};
    // The checksum is compared only by a read that meets the end.
    if (char extra; zip_fread(file.get(), &extra, 1) != 0) return {};
    return bytes;
  }
};

std::shared_ptr<Package> Package::Open(const std::string& path, std::shared_ptr<LiveAssets> live) {
  struct stat file;
  if (stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return nullptr;

  auto archive = std::make_unique<Archive>();
  int error = 0;
  archive->zip.reset(zip_open(path.c_str(), ZIP_RDONLY, &error));
  if (!archive->zip) {
    LogError("{}: not a usable package: {}", path, ZipErrorText(error));
    return nullptr;
  }
  archive->name = path.substr(path.rfind('/') + 1);
  archive->version = VersionOf(file);
  archive->live = live ? std::move(live) : MakeLiveAssets();
  archive->live->ForgetDead();
  archive->ListEntries();
  return std::make_shared<Package>(std::move(archive));
}

Package::Package(std::unique_ptr<Archive> archive) : m_archive(std::move(archive)) {}

Package::~Package() = default;

bool Package::Contains(std::string_view name) const { return m_archive->entries.contains(name); }

std::vector<std::string> Package::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : m_archive->entries) {
    if (names.empty() || names.back() != name) names.push_back(name);
  }
  return names;
}

std::vector<std::string> Package::Names(std::string_view extension) const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : m_archive->entries) {
    if (entry.extension == extension) names.push_back(name);
  }
  return names;
}

std::shared_ptr<void> Package::Load(std::string_view name, const Kind& kind) {
  const Entry* entry = m_archive->Find(name, kind.extensions);
  if (!entry) return nullptr;

  const LiveAssets::Key key{m_archive->version, {entry->index, kind.type}};
  std::shared_ptr<void> asset = m_archive->live->Find(key);
  if (!asset) {
    std::string origin = fmt::format("{}/{}{}", m_archive->name, name, entry->extension);
    auto bytes = m_archive->Read(*entry);
    if (!bytes) {
      LogError("{}: the package's entry is damaged", origin);
      return nullptr;
    }
    asset = kind.decode({std::string(name), std::move(origin), std::move(*bytes)});
    if (!asset) return nullptr;
    asset = m_archive->live->Share(key, std::move(asset));
  }
  const std::scoped_lock lock(m_archive->cacheMutex);
  return m_archive->cache[key.second] = std::move(asset);
}

void Package::ReleaseUnused() {
  const std::scoped_lock lock(m_archive->cacheMutex);
  m_archive->cache.clear();
}

}  // namespace hm
