#include "pack/archive.h"

#include <optional>

#include <zip.h>

#include "engine/core/c_handle.h"

namespace hm::pack {
namespace {

constexpr zip_uint16_t kFirstOfJanuary1980 = 1 << 5 | 1;
constexpr zip_uint32_t kReadableFile = 0100644u << 16;
constexpr zip_uint32_t kDeflateLevel = 6;

// Everything else is compressed already, and is read fastest as it is.
bool IsWorthDeflating(const Path& entry) {
  const Path extension = entry.extension();
  return extension == ".xml" || extension == ".json" || extension == ".txt";
}

bool Add(zip_t* zip, const std::string& entry, const Path& file) {
  zip_source_t* source = zip_source_file(zip, file.c_str(), 0, 0);
  const zip_int64_t index = source ? zip_file_add(zip, entry.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  const zip_int32_t method = IsWorthDeflating(entry) ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
  return zip_set_file_compression(zip, index, method, kDeflateLevel) == 0 &&
         zip_file_set_dostime(zip, index, 0, kFirstOfJanuary1980, 0) == 0 &&
         zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, kReadableFile) == 0;
}

// A new archive in a folder of its own beside `archive`. Now and then, and only under load, libzip refuses to
// create one ("Read-only archive") although nothing else has its name, so it is tried again in a fresh
// folder.
CHandle<zip_t, zip_discard> CreateArchive(const Path& archive, std::optional<ScratchFolder>& folder) {
  constexpr int kTries = 3;
  std::string why;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    folder.emplace(archive.parent_path());
    int error = ZIP_ER_OK;
    CHandle<zip_t, zip_discard> zip(
        zip_open((*folder / "new.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (zip) return zip;
    zip_error_t reason;
    zip_error_init_with_code(&reason, error);
    why = zip_error_strerror(&reason);
    zip_error_fini(&reason);
  }
  throw SourceError(archive, 0, "cannot be written: " + why);
}

}  // namespace

void WriteArchive(const Path& archive, const std::map<std::string, Path>& entries) {
  if (entries.empty()) {
    // libzip writes no file for an empty archive, which is just an end record of zeros.
    ReplaceFile(archive, "PK\5\6" + std::string(18, '\0'));
    return;
  }
  std::filesystem::create_directories(archive.parent_path());
  // Made beside the archive and renamed over it, so that it is never there half written.
  std::optional<ScratchFolder> folder;
  CHandle<zip_t, zip_discard> zip = CreateArchive(archive, folder);
  for (const auto& [entry, file] : entries) {
    if (!Add(zip.get(), entry, file)) throw SourceError(archive, 0, zip_strerror(zip.get()));
  }
  if (zip_close(zip.get()) != 0) throw SourceError(archive, 0, zip_strerror(zip.get()));
  static_cast<void>(zip.release());  // Closing freed it.
  std::filesystem::rename(*folder / "new.zip", archive);
}

}  // namespace hm::pack
