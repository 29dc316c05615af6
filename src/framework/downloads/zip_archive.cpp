/*
 * Unpacks a zip archive with libzip after checking it against a second reading of its central
 * directory. Unzip opens the archive, lists its entries and passes them to Refusal, which compares
 * them with the byte ranges from ReadSpans and then weighs names, sizes and free disk. The first
 * reason found ends the call before anything is written. Otherwise the entries are unpacked one
 * after another in the directory's order, and the first that fails ends the run, leaving the files
 * already committed in place.
 */
#include "framework/downloads/zip_archive.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <vector>

#include <sys/stat.h>
#include <zip.h>

#include "engine/core/c_handle.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "framework/services/d.h"

namespace hm::inline KorvBase {
namespace {

using Zip = CHandle<zip_t, zip_discard>;

struct Entry {
  uint64_t index;
  std::string name;
  uint64_t size;
  uint64_t compressedSize;
  bool isSafe;
};

// Where an entry lies in the archive: from its local header to the end of its data.
struct Span {
  // Half-open: `end` is the first byte after the data, so an entry that begins at another's `end`
  // does not overlap it.
  uint64_t begin, end;
  uint64_t size, compressedSize;
};

constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr uint32_t kCentralHeader = 0x02014b50;
constexpr uint32_t kEndOfDirectory = 0x06054b50;
constexpr uint32_t kZip64EndOfDirectory = 0x06064b50;
constexpr uint32_t kZip64Locator = 0x07064b50;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndOfDirectorySize = 22;
constexpr size_t kZip64EndOfDirectorySize = 56;
constexpr size_t kZip64LocatorSize = 20;
// The comment's length is a 16-bit field, so the end record starts at most 22 + 65535 = 65557
// bytes before the end of the file.
constexpr uint64_t kLongestComment = 0xFFFF;
constexpr uint64_t kInZip64 = 0xFFFFFFFF;

// Little-endian, built from the highest byte down: 34 12 with width 2 gives 0x12, then 0x12 << 8 |
// 0x34 = 0x1234. The cast stops bytes from 0x80 up being sign-extended. Callers must ensure that
// at + width lies within `bytes`.
uint64_t Little(std::string_view bytes, size_t at, size_t width) {
  uint64_t value = 0;
  for (size_t i = width; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// Fewer bytes when the file ends sooner.
std::string ReadAt(std::ifstream& file, uint64_t offset, uint64_t count) {
  std::string bytes(count, '\0');
  // An earlier short read leaves the fail bit set, and with it neither the seek nor the read would
  // do anything.
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  file.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<size_t>(std::max<std::streamsize>(file.gcount(), 0)));
  return bytes;
}

// The 64-bit values that stand in an entry's extra field for those that read as all ones.
bool ReadZip64Values(std::string_view extra, std::initializer_list<uint64_t*> values) {
  constexpr uint64_t kZip64Field = 1;
  for (size_t at = 0; at + 4 <= extra.size();) {
    const uint64_t id = Little(extra, at, 2), length = Little(extra, at + 2, 2);
    if (at + 4 + length > extra.size()) break;
    if (id == kZip64Field) {
      size_t read = at + 4;
      for (uint64_t* value : values) {
        // The block holds only the values whose 32-bit field was full, in the order of `values`.
        // If size and offset are full but compressedSize is 500, its first 8 bytes are the size
        // and the next 8 the offset.
        if (*value != kInZip64) continue;
        if (read + 8 > at + 4 + length) return false;
        *value = Little(extra, read, 8);
        read += 8;
      }
      return true;
    }
    at += 4 + length;
  }
  return true;
}

// What the central directory says of each entry, in its order, or nothing when it cannot be read whole.
std::optional<std::vector<Span>> ReadSpans(const std::string& archive) {
  std::ifstream file(archive, std::ios::binary);
  const uint64_t fileSize = FileSize(archive).value_or(0);
  if (!file || fileSize < kEndOfDirectorySize) return std::nullopt;
  const uint64_t tailSize = std::min(fileSize, kEndOfDirectorySize + kLongestComment);
  const std::string tail = ReadAt(file, fileSize - tailSize, tailSize);
  // The record nearest the end. Should a comment hold its signature, what that points to disagrees with
  // libzip.
  if (tail.size() < kEndOfDirectorySize) return std::nullopt;
  // One above the last possible start, because the loop tests `end` and then steps down. A tail of
  // 22 bytes gives 1: position 0 is tried, and the next test sees 0 and gives up.
  size_t end = tail.size() - kEndOfDirectorySize + 1;
  do {
    if (end-- == 0) return std::nullopt;
  } while (Little(tail, end, 4) != kEndOfDirectory);

  uint64_t count = Little(tail, end + 10, 2);
  uint64_t directorySize = Little(tail, end + 12, 4), directoryOffset = Little(tail, end + 16, 4);
  if (count == 0xFFFF || directorySize == kInZip64 || directoryOffset == kInZip64) {
    // From a position in the tail to one in the file: of 100000 bytes the tail starts at 34443, so
    // `end` 65535 means offset 99978.
    const uint64_t endOffset = fileSize - tailSize + end;
    if (endOffset < kZip64LocatorSize) return std::nullopt;
    const std::string locator = ReadAt(file, endOffset - kZip64LocatorSize, kZip64LocatorSize);
    if (locator.size() < kZip64LocatorSize || Little(locator, 0, 4) != kZip64Locator) return std::nullopt;
    const std::string record = ReadAt(file, Little(locator, 8, 8), kZip64EndOfDirectorySize);
    if (record.size() < kZip64EndOfDirectorySize || Little(record, 0, 4) != kZip64EndOfDirectory) {
      return std::nullopt;
    }
    count = Little(record, 32, 8);
    directorySize = Little(record, 40, 8);
    directoryOffset = Little(record, 48, 8);
  }
  // Compared by subtraction because the sum of two claimed 64-bit values could wrap. This also
  // bounds what ReadAt allocates for the directory.
  if (directoryOffset > fileSize || directorySize > fileSize - directoryOffset) return std::nullopt;

  const std::string directory = ReadAt(file, directoryOffset, directorySize);
  std::vector<Span> spans;
  // `count` is only a claim. Each pass needs a whole record within the directory's bytes, so a
  // count that is too high ends in nullopt when they run out.
  for (size_t at = 0; spans.size() < count;) {
    const std::string_view header = std::string_view(directory).substr(std::min(at, directory.size()));
    if (header.size() < kCentralHeaderSize || Little(header, 0, 4) != kCentralHeader) return std::nullopt;
    const size_t nameLength = Little(header, 28, 2), extraLength = Little(header, 30, 2);
    const size_t recordSize = kCentralHeaderSize + nameLength + extraLength + Little(header, 32, 2);
    if (header.size() < recordSize) return std::nullopt;
    uint64_t compressedSize = Little(header, 20, 4), size = Little(header, 24, 4),
             offset = Little(header, 42, 4);
    if (!ReadZip64Values(header.substr(kCentralHeaderSize + nameLength, extraLength),
                         {&size, &compressedSize, &offset})) {
      return std::nullopt;
    }
    at += recordSize;

    // The local header has its own name and extra lengths, which may differ from the directory's,
    // and these decide where the data begins. At offset 0 with an 8-byte name and no extra field,
    // that is 30 + 8 = 38.
    const std::string local = offset < fileSize ? ReadAt(file, offset, kLocalHeaderSize) : "";
    if (local.size() < kLocalHeaderSize || Little(local, 0, 4) != kLocalHeader) return std::nullopt;
    const uint64_t dataBegin = offset + kLocalHeaderSize + Little(local, 26, 2) + Little(local, 28, 2);
    if (dataBegin > directoryOffset || compressedSize > directoryOffset - dataBegin) return std::nullopt;
    spans.push_back({offset, dataBegin + compressedSize, size, compressedSize});
  }
  return spans;
}

Zip Open(const std::string& archive) { return Zip(zip_open(archive.c_str(), ZIP_RDONLY, nullptr)); }

// Unix archives keep the file mode in the upper 16 bits of the attributes. A symbolic link with
// 0xA1FF there gives type 0xA000 and is turned down, as are devices and sockets. Type 0 passes,
// which is also what entries from other systems get.
bool IsFileOrFolder(zip_t* zip, uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  zip_file_get_external_attributes(zip, index, 0, &system, &attributes);
  const uint32_t type = system == ZIP_OPSYS_UNIX ? (attributes >> 16) & S_IFMT : 0;
  return type == 0 || type == S_IFREG || type == S_IFDIR;
}

// An entry that libzip cannot describe gets an empty name and zero sizes but keeps its place, so
// that Refusal can match the list with the spans by position.
std::vector<Entry> ListEntries(zip_t* zip) {
  std::vector<Entry> entries;
  for (int64_t index = 0, count = zip_get_num_entries(zip, 0); index < count; ++index) {
    zip_stat_t stat{};
    const std::string name = zip_stat_index(zip, index, 0, &stat) == 0 ? stat.name : "";
    entries.emplace_back(index, name, stat.size, stat.comp_size,
                         IsSafeRelativeName(name) && IsFileOrFolder(zip, index));
  }
  return entries;
}

// Why the archive is refused before anything of it is written, or nothing when it may be unpacked.
std::optional<std::pair<UnzipResult, std::string>> Refusal(const std::string& archive,
                                                           const std::vector<Entry>& entries,
                                                           const std::string& folder,
                                                           const UnzipLimits& limits) {
  using Reason = std::pair<UnzipResult, std::string>;
  if (!std::ranges::all_of(entries, &Entry::isSafe)) {
    return Reason{UnzipResult::UnsafeEntry, "an entry leaves its folder or is a link"};
  }

  // Unpacking goes by the directory that libzip read; a second reading of it tells where each entry's bytes
  // lie.
  const std::optional<std::vector<Span>> spans = ReadSpans(archive);
  if (!spans || spans->size() != entries.size() ||
      !std::ranges::equal(*spans, entries, [](const Span& span, const Entry& entry) {
        return span.size == entry.size && span.compressedSize == entry.compressedSize;
      })) {
    return Reason{UnzipResult::DamagedEntry, "its directory does not agree with its entries"};
  }
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::sort(order, {}, [&](size_t i) { return (*spans)[i].begin; });
  // After the sort, an entry overlaps an earlier one just when it begins before the furthest end
  // so far. Spans 0-138 and 138-300 pass; 0-138 and 120-300 are refused.
  for (size_t i = 1, reaching = order.empty() ? 0 : order[0]; i < order.size(); ++i) {
    if ((*spans)[order[i]].begin < (*spans)[reaching].end) {
      return Reason{
          UnzipResult::OverlappingEntries,
          fmt::format("\"{}\" and \"{}\" share their bytes", entries[reaching].name, entries[order[i]].name)};
    }
    if ((*spans)[order[i]].end > (*spans)[reaching].end) reaching = order[i];
  }

  std::set<std::string> names;
  for (const Entry& entry : entries) {
    // Different spellings of one path must compare equal: "a/./b" and "a//b" both become "a/b",
    // and the folder "a/" loses its slash so that it collides with a file "a".
    std::string name = std::filesystem::path(entry.name).lexically_normal().string();
    while (name.ends_with('/')) name.pop_back();
    if (!names.insert(name).second) {
      return Reason{UnzipResult::OverlappingEntries, fmt::format("\"{}\" is in it twice", entry.name)};
    }
  }

  uint64_t total = 0;
  for (const Entry& entry : entries) {
    // Held at the maximum on overflow, since a wrapped total could look small and pass the limits
    // below.
    if (__builtin_add_overflow(total, entry.size, &total)) total = UINT64_MAX;
  }
  const uint64_t archiveSize = FileSize(archive).value_or(0);
  uint64_t proportionate = 0;
  if (__builtin_mul_overflow(archiveSize, limits.largestRatio, &proportionate)) proportionate = UINT64_MAX;
  if (total > limits.largestSize) {
    return Reason{UnzipResult::TooLarge,
                  fmt::format("it unpacks to {} bytes, more than the {} that an archive may", total,
                              limits.largestSize)};
  }
  if (total > proportionate) {
    return Reason{UnzipResult::TooLarge,
                  fmt::format("it unpacks to {} bytes from {}, more than {} times its size", total,
                              archiveSize, limits.largestRatio)};
  }
  std::error_code error;
  // The target folder may not exist yet, and free space can be asked only of an existing path, so
  // this climbs to the nearest ancestor that does.
  std::filesystem::path existing = folder;
  while (!std::filesystem::exists(existing, error) && existing.has_relative_path()) {
    existing = existing.parent_path();
  }
  const std::filesystem::space_info disk = std::filesystem::space(existing, error);
  // The margin is compared first so that the subtraction cannot wrap. With 300 MiB available and a
  // margin of 256 MiB, up to 44 MiB may be unpacked. If the free space cannot be read, this check
  // is passed over.
  if (!error && (disk.available < limits.freeDiskMargin || disk.available - limits.freeDiskMargin < total)) {
    return Reason{
        UnzipResult::DiskFull,
        fmt::format("unpacking its {} bytes would leave less than {} free on the disk, which has {}", total,
                    limits.freeDiskMargin, disk.available)};
  }
  return std::nullopt;
}

UnzipResult UnzipFile(zip_t* zip, const Entry& entry, const std::string& path,
                      std::atomic<uint64_t>& bytesDone, const std::stop_token& stop) {
  const CHandle<zip_file_t, zip_fclose> source(zip_fopen_index(zip, entry.index, 0));
  if (!source) return UnzipResult::DamagedEntry;
  FileWriter target(path);
  std::vector<char> piece(256 << 10);
  uint64_t remaining = entry.size;
  // Zero means the end of the data and leaves the loop; a negative count is a read error and
  // enters it, to be reported as damage.
  while (const int64_t count = zip_fread(source.get(), piece.data(), piece.size())) {
    if (stop.stop_requested()) return UnzipResult::Cancelled;
    // The directory's sizes may lie, so what is written is counted against what was allowed for.
    if (count < 0 || static_cast<uint64_t>(count) > remaining) return UnzipResult::DamagedEntry;
    target.Write({piece.data(), static_cast<size_t>(count)});
    remaining -= count;
    bytesDone += count;
  }
  // Too few bytes are damage as well, so Commit is reached only with exactly the declared size.
  if (remaining > 0) return UnzipResult::DamagedEntry;
  target.Commit();
  return UnzipResult::Completed;
}

}  // namespace

// Leaves out the checks of Refusal. A completed Unzip raises `bytesDone` by this same sum.
uint64_t UnzippedSize(const std::string& archive) {
  uint64_t total = 0;
  if (const Zip zip = Open(archive)) {
    for (const Entry& entry : ListEntries(zip.get())) total += entry.size;
  }
  return total;
}

UnzipResult Unzip(const std::string& archive, const std::string& folder, std::atomic<uint64_t>& bytesDone,
                  const std::stop_token& stop, const UnzipLimits& limits) try {
  int openError = 0;
  // Not through Open, which drops the error code that the log needs.
  const Zip zip(zip_open(archive.c_str(), ZIP_RDONLY, &openError));
  if (!zip) {
    zip_error_t error;
    zip_error_init_with_code(&error, openError);
    D::Error(fmt::format("{}: {}; the archive is refused", archive, zip_error_strerror(&error)));
    zip_error_fini(&error);
    return UnzipResult::Unreadable;
  }
  const std::vector<Entry> entries = ListEntries(zip.get());
  if (const auto refusal = Refusal(archive, entries, folder, limits)) {
    D::Error(fmt::format("{}: {}; the archive is refused", archive, refusal->second));
    return refusal->first;
  }
  if (entries.empty()) D::Warn(fmt::format("{}: the archive holds no entries", archive), true);

  for (const Entry& entry : entries) {
    const std::string path = folder + "/" + entry.name;
    if (entry.name.ends_with('/')) {
      CreateFolder(path);
    } else if (const auto result = UnzipFile(zip.get(), entry, path, bytesDone, stop);
               result != UnzipResult::Completed) {
      return result;
    }
  }
  return UnzipResult::Completed;
} catch (const FileError& error) {
  // By now the stack is unwound, so the archive is closed and an unfinished writer destroyed
  // without a commit.
  LogError("{}", error.what());
  return error.IsDiskFull() ? UnzipResult::DiskFull : UnzipResult::WriteFailed;
}

}  // namespace hm::inline KorvBase
