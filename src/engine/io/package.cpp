/*
 * Opens a zip archive as a set of typed assets and decodes them on request. Open lists the
 * archive's entries and then the pictures its atlas index adds; the listing does not change
 * afterwards, so lookups in it take no lock. Load picks an entry by name and extension, and
 * Decoded looks for a living copy before it reads and decodes. LiveAssets holds weak pointers that
 * several packages can share, while each archive's cache keeps its assets alive until
 * ReleaseUnused or its own end. What an archive cannot give is asked of the package under it.
 */
#include "engine/io/package.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <typeindex>

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "engine/core/c_handle.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/io/files.h"

namespace hm {
namespace {

// An archive states its entries' sizes itself, so a damaged one could ask for any amount of memory.
constexpr uint64_t kLargestEntry = 512 << 20;

// Above every index of a zip archive: the numbers of the pictures of an atlas, and the pages as pages.
constexpr uint64_t kFirstRegion = uint64_t(1) << 62;
// Or-ed onto the index of a page's entry: entry 5 decoded as a page is kept under 2^63 + 5, apart
// from entry 5 loaded as an ordinary asset, which is kept under 5.
constexpr uint64_t kAsPage = uint64_t(1) << 63;

using AssetKey = std::pair<uint64_t, std::type_index>;

// Differs for every version of every file.
std::string VersionOf(const struct stat& file) {
  // This text is part of every LiveAssets key. Reopening an untouched file gives the same text and
  // so finds its living assets again.
  return fmt::format("{}:{}:{}:{}.{}", file.st_dev, file.st_ino, file.st_size, file.st_mtim.tv_sec,
                     file.st_mtim.tv_nsec);
}

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The text belongs to `error`, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Where the extension of an entry's path begins: at its last dot after the last slash, or at its end.
size_t ExtensionAt(std::string_view path) {
  // In "ui/icon.png" the extension begins at 7. In "ui.v2/icon" the search stops at the slash, so
  // the folder's dot does not count and the result is 10, the path's length.
  const size_t dot = path.find_last_of("./");
  return dot == path.npos || path[dot] == '/' ? path.size() : dot;
}

// Sorted, each name once.
std::vector<std::string> Merged(std::vector<std::string> own, const std::vector<std::string>& more) {
  own.insert(own.end(), more.begin(), more.end());
  std::ranges::sort(own);
  own.erase(std::ranges::unique(own).begin(), own.end());
  return own;
}

// The archive's open file. Whatever may read an entry again shares it, so that it reads the file it read
// first, even after a newer one has been put in its place.
struct OpenZip {
  // A zip_t must not be used by two threads at once. Read holds this until the entry is closed:
  // `file` is declared after the lock and so is destroyed before it.
  std::mutex mutex;
  CHandle<zip_t, zip_discard> zip;

  std::optional<std::string> Read(uint64_t index) {
    const std::scoped_lock lock(mutex);
    zip_stat_t about;
    if (zip_stat_index(zip.get(), index, 0, &about) != 0 || about.size > kLargestEntry) return {};
    const CHandle<zip_file_t, zip_fclose> file(zip_fopen_index(zip.get(), index, 0));
    if (!file) return {};
    std::string bytes(about.size, '\0');
    if (zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes)) return {};
    // The checksum is compared only by a read that meets the end.
    if (char extra; zip_fread(file.get(), &extra, 1) != 0) return {};
    return bytes;
  }
};

}  // namespace

// `page` may point at another entry of the same multimap, because its nodes stay in place when
// more are added.
struct Package::Entry {
  uint64_t index;  // kFirstRegion and above for a picture of an atlas
  std::string extension;
  // For a picture of an atlas: the page's entry, and the picture's place among those of the page.
  const Entry* page = nullptr;
  size_t region = 0;
};

// The key is the file's version, the number within it and the type. The type matters because
// assets are held as void pointers: one entry loaded as two types must give two assets, or the
// cast back in Load<T> would be wrong.
struct LiveAssets {
  using Key = std::pair<std::string, AssetKey>;

  std::shared_ptr<void> Find(const Key& key) {
    const std::scoped_lock lock(mutex);
    const auto found = assets.find(key);
    return found == assets.end() ? nullptr : found->second.lock();
  }

  // When two threads decoded the same asset, both get the first one's.
  std::shared_ptr<void> Share(const Key& key, std::shared_ptr<void> asset) {
    // Decoding runs without this lock, so another thread may have been here first. The later copy
    // then loses to the living one; an expired pointer is replaced.
    const std::scoped_lock lock(mutex);
    std::weak_ptr<void>& known = assets[key];
    if (auto first = known.lock()) return first;
    known = asset;
    return asset;
  }

  // Nothing else takes expired entries out of the map, so Package::Open calls this for each
  // archive it opens.
  void ForgetDead() {
    const std::scoped_lock lock(mutex);
    std::erase_if(assets, [](const auto& entry) { return entry.second.expired(); });
  }

  std::mutex mutex;
  std::map<Key, std::weak_ptr<void>> assets;
};

std::shared_ptr<LiveAssets> MakeLiveAssets() { return std::make_shared<LiveAssets>(); }

struct Package::Archive {
  std::string location;  // the whole path, for messages
  std::string name;
  std::string version;
  // By path without extension: "ui/icon.png" and "ui/icon.json" both stand under "ui/icon", in the
  // order they were added.
  std::multimap<std::string, Entry, std::less<>> entries;
  std::shared_ptr<LiveAssets> live;

  std::shared_ptr<OpenZip> zip = std::make_shared<OpenZip>();

  std::mutex cacheMutex;
  // Decoded never looks an asset up here. These strong pointers only keep the weak ones in `live`
  // from expiring.
  std::map<AssetKey, std::shared_ptr<void>> cache;

  struct Page {
    std::string name;
    std::vector<PageRegion> regions;
  };
  // By the index of the page's entry.
  std::map<uint64_t, Page> pages;

  void ListEntries() {
    const uint64_t count = zip_get_num_entries(zip->zip.get(), 0);
    for (uint64_t index = 0; index < count; ++index) {
      const char* text = zip_get_name(zip->zip.get(), index, 0);
      const std::string_view path = text ? text : "";
      if (!IsSafeRelativeName(path) || path.ends_with('/')) continue;
      const size_t dot = ExtensionAt(path);
      entries.emplace(path.substr(0, dot), Entry{index, std::string(path.substr(dot))});
    }
  }

  // Adds the pictures that the atlas index names and the archive does not have itself.
  void ListAtlas() {
    const std::string_view indexName = kAtlasIndexEntry.substr(0, kAtlasIndexEntry.rfind('.'));
    const Entry* index = Find(indexName, {});
    if (!index) return;
    const auto text = Read(*index);
    if (!text) return LogError("{}/{}: the package's entry is damaged", name, kAtlasIndexEntry);

    // Collected apart and added after the loop, so that the lookups below see only what the
    // archive itself holds, not pictures from earlier lines.
    std::vector<std::pair<std::string, Entry>> pictures;
    int lineNumber = 0;
    for (const std::string& line : Split(*text, '\n')) {
      ++lineNumber;
      if (line.empty()) continue;
      auto picture = ParseAtlasLine(line);
      if (!picture) {
        LogError("{}/{}:{}: expected an entry, a page and four numbers between tabs", name, kAtlasIndexEntry,
                 lineNumber);
        continue;
      }
      auto& [entry, page, region] = *picture;
      const size_t dot = ExtensionAt(entry);
      const Entry* pageEntry = FindEntry(page);
      if (!IsSafeRelativeName(entry) || dot == entry.size() || !pageEntry) {
        LogError("{}/{}:{}: no such page, or no picture's entry", name, kAtlasIndexEntry, lineNumber);
        continue;
      }
      const std::string asset = entry.substr(0, dot), extension = entry.substr(dot);
      // A file of the archive's own wins over a picture of the same path in the atlas.
      if (Find(asset, std::array{std::string_view(extension)})) continue;
      Page& shared = pages[pageEntry->index];
      shared.name = page.substr(0, ExtensionAt(page));
      shared.regions.push_back(region);
      // If two pictures were collected before, this one gets kFirstRegion + 2. Its region was
      // pushed just above, so its place is the last index: 0 for the first picture of a page.
      pictures.emplace_back(
          asset, Entry{kFirstRegion + pictures.size(), extension, pageEntry, shared.regions.size() - 1});
    }
    for (auto& [asset, entry] : pictures) entries.emplace(std::move(asset), std::move(entry));
  }

  // By the entry's whole path.
  const Entry* FindEntry(std::string_view path) const {
    const size_t dot = ExtensionAt(path);
    if (dot == path.size()) return nullptr;
    const std::string_view extension = path.substr(dot);
    const Entry* entry = Find(path.substr(0, dot), std::span(&extension, 1));
    return entry && !entry->page ? entry : nullptr;
  }

  static std::optional<std::tuple<std::string, std::string, PageRegion>> ParseAtlasLine(
      std::string_view line) {
    const std::vector<std::string> cells = Split(line, '\t');
    // The cells are the picture's path, the page's path and four integers, which fill the region
    // as two pairs. A line with more or fewer cells is refused, as is one with a cell that
    // ParseInt rejects.
    if (cells.size() != 6) return {};
    int32_t numbers[4];
    for (size_t i = 0; i < 4; ++i) {
      const auto number = ParseInt(cells[2 + i]);
      if (!number) return {};
      numbers[i] = *number;
    }
    return std::tuple{cells[0], cells[1],
                      PageRegion{cells[0], {numbers[0], numbers[1]}, {numbers[2], numbers[3]}}};
  }

  const Entry* Find(std::string_view asset, std::span<const std::string_view> extensions) const {
    for (auto [at, end] = entries.equal_range(asset); at != end; ++at) {
      // An empty list accepts any extension. Otherwise the entry added first wins, whatever the
      // order of `extensions`: with {".png", ".json"} and the .json entry listed earlier, the
      // .json one is returned.
      if (extensions.empty() || std::ranges::count(extensions, at->second.extension)) return &at->second;
    }
    return nullptr;
  }

  std::optional<std::string> Read(const Entry& entry) const { return zip->Read(entry.index); }
};

std::shared_ptr<Package> Package::Open(const std::string& path, std::shared_ptr<LiveAssets> live,
                                       std::shared_ptr<Package> under) {
  const OpenedFile opened = OpenRegularFile(path);
  struct stat file{};
  if (!opened.file) {
    // A file that is merely missing has no refusal and is passed over without a message.
    if (!opened.refusal.empty()) LogError("{}: not a usable package: {}", path, opened.refusal);
    return under;
  }
  // Asked of the open descriptor rather than of the path, so the version describes the very file
  // that is read, even if another has just taken its place.
  fstat(fileno(opened.file.get()), &file);

  auto archive = std::make_unique<Archive>();
  int error = 0;
  // The archive gets a descriptor of its own, which it closes once it is open.
  const int descriptor = dup(fileno(opened.file.get()));
  archive->zip->zip.reset(descriptor < 0 ? nullptr : zip_fdopen(descriptor, ZIP_RDONLY, &error));
  if (!archive->zip->zip) {
    // When zip_fdopen fails it does not take the descriptor over, so it is closed here.
    if (descriptor >= 0) close(descriptor);
    LogError("{}: not a usable package: {}", path,
             descriptor < 0 ? "it cannot be opened" : ZipErrorText(error));
    return under;
  }
  archive->location = path;
  archive->name = path.substr(path.rfind('/') + 1);
  archive->version = VersionOf(file);
  archive->live = live ? std::move(live) : MakeLiveAssets();
  archive->live->ForgetDead();
  // ListAtlas looks up the index, the pages and the archive's own pictures in `entries`, so
  // ListEntries has to come first.
  archive->ListEntries();
  archive->ListAtlas();
  return std::make_shared<Package>(std::move(archive), std::move(under));
}

Package::Package(std::unique_ptr<Archive> archive, std::shared_ptr<Package> under)
    : m_archive(std::move(archive)), m_under(std::move(under)) {}

// Defined here because the unique_ptr needs the complete Archive to delete it, and the header only
// declares it.
Package::~Package() = default;

bool Package::Contains(std::string_view name) const {
  // Goes by the listing alone, with any extension: a damaged entry counts as contained, though
  // Load may return null for it.
  return m_archive->entries.contains(name) || (m_under && m_under->Contains(name));
}

std::vector<std::string> Package::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : m_archive->entries) {
    // The multimap is sorted, so equal names are neighbours and comparing with the last one is
    // enough.
    if (names.empty() || names.back() != name) names.push_back(name);
  }
  return m_under ? Merged(std::move(names), m_under->Names()) : names;
}

std::vector<std::string> Package::Names(std::string_view extension) const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : m_archive->entries) {
    if (entry.extension == extension) names.push_back(name);
  }
  return m_under ? Merged(std::move(names), m_under->Names(extension)) : names;
}

std::shared_ptr<void> Package::Load(std::string_view name, const Kind& kind) {
  auto asset = LoadOwn(name, kind);
  if (asset || !m_under) return asset;
  // LoadOwn returns null both for an entry that is absent and for one that fails. Only the second
  // deserves the message below.
  const bool damaged = m_archive->Find(name, kind.extensions) != nullptr;
  asset = m_under->Load(name, kind);
  if (asset && damaged) {
    LogError("{}: \"{}\" cannot be read there, so it is taken from {}", m_archive->location, name,
             m_under->m_archive->location);
  }
  return asset;
}

std::shared_ptr<void> Package::LoadOwn(std::string_view name, const Kind& kind) {
  const Entry* entry = m_archive->Find(name, kind.extensions);
  if (!entry) return nullptr;
  if (!entry->page) return Decoded(entry->index, *entry, name, kind, kind.decode);
  // Only types that offer DecodePage and Cut can be made from an atlas.
  if (!kind.cut) return nullptr;

  const Archive::Page& page = m_archive->pages.at(entry->page->index);
  const auto decodePage = [&](AssetData data) { return kind.decodePage(std::move(data), page.regions); };
  // The page is decoded once with all its regions and cached under its own number; each picture is
  // then cut from that shared page.
  const auto whole = Decoded(kAsPage | entry->page->index, *entry->page, page.name, kind, decodePage);
  if (!whole) return nullptr;
  return Decoded(entry->index, *entry, name, kind,
                 [&](AssetData data) { return kind.cut(whole, std::move(data.name), entry->region); });
}

std::shared_ptr<void> Package::Decoded(uint64_t number, const Entry& entry, std::string_view name,
                                       const Kind& kind,
                                       const std::function<std::shared_ptr<void>(AssetData)>& decode) {
  const LiveAssets::Key key{m_archive->version, {number, kind.type}};
  // No lock is held between this lookup and Share, so decoding does not hold up other threads. Two
  // of them may decode the same asset, and Share settles which copy is kept.
  std::shared_ptr<void> asset = m_archive->live->Find(key);
  if (!asset) {
    std::string origin = fmt::format("{}/{}{}", m_archive->name, name, entry.extension);
    std::optional<std::string> bytes;
    EntryReader again;
    // A picture of an atlas has a made-up number, not an index in the zip, so nothing is read for
    // it. Its `decode` cuts the page it has captured and needs no bytes.
    if (!entry.page) {
      bytes = m_archive->Read(entry);
      if (!bytes) {
        LogError("{}: the package's entry is damaged", origin);
        return nullptr;
      }
      // Holds the open zip itself, so the reader still works after the package is gone.
      again = [zip = m_archive->zip, index = entry.index] { return zip->Read(index); };
    }
    asset = decode({std::string(name), std::move(origin), std::move(bytes).value_or(""), std::move(again)});
    // A failure is not remembered: the next Load tries again.
    if (!asset) return nullptr;
    asset = m_archive->live->Share(key, std::move(asset));
  }
  const std::scoped_lock lock(m_archive->cacheMutex);
  // Done for an asset found alive as well, so one still in use after ReleaseUnused is cached again
  // when next loaded.
  return m_archive->cache[key.second] = std::move(asset);
}

void Package::ReleaseUnused() {
  if (m_under) m_under->ReleaseUnused();
  const std::scoped_lock lock(m_archive->cacheMutex);
  // Assets that nobody else holds are destroyed here, under the lock, so their destructors must
  // not load from this package. The weak pointers in `live` stay.
  m_archive->cache.clear();
}

}  // namespace hm
