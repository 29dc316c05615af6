#include "framework/downloads/zip_archive.h"

#include <algorithm>
#include <vector>

#include <sys/stat.h>
#include <zip.h>

#include "engine/core/c_handle.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace hm::inline KorvBase {
namespace {

using Zip = CHandle<zip_t, zip_discard>;

struct Entry {
  uint64_t index;
  std::string name;
  uint64_t size;
  bool isSafe;
};

Zip Open(const std::string& archive) { return Zip(zip_open(archive.c_str(), ZIP_RDONLY, nullptr)); }

bool IsFileOrFolder(zip_t* zip, uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  zip_file_get_external_attributes(zip, index, 0, &system, &attributes);
  const uint32_t type = system == ZIP_OPSYS_UNIX ? (attributes >> 16) & S_IFMT : 0;
  return type == 0 || type == S_IFREG || type == S_IFDIR;
}

std::vector<Entry> ListEntries(zip_t* zip) {
  std::vector<Entry> entries;
  for (int64_t index = 0, count = zip_get_num_entries(zip, 0); index < count; ++index) {
    zip_stat_t stat{};
    const std::string name = zip_stat_index(zip, index, 0, &stat) == 0 ? stat.name : "";
    entries.emplace_back(index, name, stat.size, IsSafeRelativeName(name) && IsFileOrFolder(zip, index));
  }
  return entries;
}

UnzipResult UnzipFile(zip_t* zip, const Entry& entry, const std::string& path,
                      std::atomic<uint64_t>& bytesDone, const std::stop_token& stop) {
  const CHandle<zip_file_t, zip_fclose> source(zip_fopen_index(zip, entry.index, 0));
  if (!source) return UnzipResult::DamagedEntry;
  FileWriter target(path);
  std::vector<char> piece(256 << 10);
  uint64_t remaining = entry.size;
  while (const int64_t count = zip_fread(source.get(), piece.data(), piece.size())) {
    if (stop.stop_requested()) return UnzipResult::Cancelled;
    if (count < 0 || static_cast<uint64_t>(count) > remaining) return UnzipResult::DamagedEntry;
    target.Write({piece.data(), static_cast<size_t>(count)});
    remaining -= count;
    bytesDone += count;
  }
  if (remaining > 0) return UnzipResult::DamagedEntry;
  target.Commit();
  return UnzipResult::Completed;
}

}  // namespace

uint64_t UnzippedSize(const std::string& archive) {
  uint64_t total = 0;
  if (const Zip zip = Open(archive)) {
    for (const Entry& entry : ListEntries(zip.get())) total += entry.size;
  }
  return total;
}

UnzipResult Unzip(const std::string& archive, const std::string& folder, std::atomic<uint64_t>& bytesDone,
                  const std::stop_token& stop) try {
  const Zip zip = Open(archive);
  if (!zip) return UnzipResult::Unreadable;
  const std::vector<Entry> entries = ListEntries(zip.get());
  if (!std::ranges::all_of(entries, &Entry::isSafe)) return UnzipResult::UnsafeEntry;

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
  LogError("{}", error.what());
  return UnzipResult::WriteFailed;
}

}  // namespace hm::inline KorvBase
