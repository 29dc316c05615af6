#include "engine/io/files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <vector>

#include <dirent.h>
#include <fmt/core.h>
#include <unistd.h>

#include "engine/core/strings.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using File = CHandle<FILE, fclose>;

std::mutex s_faultMutex;
FileFaults::Rule s_faultRule;

bool FaultInjected(std::string_view step, const std::string& path) {
  const std::scoped_lock lock(s_faultMutex);
  return s_faultRule && s_faultRule(step, path);
}

[[noreturn]] void Fail(std::string_view step, const std::string& path, int error) {
  throw FileError(fmt::format("{}: {} failed: {}", path, step, std::generic_category().message(error)),
                  std::error_code(error, std::generic_category()));
}

// Runs one system call, which answers whether it worked and leaves the cause in errno.
void Step(std::string_view step, const std::string& path, const std::function<bool()>& call) {
  if (FaultInjected(step, path)) Fail(step, path, step == "write" || step == "sync" ? ENOSPC : EIO);
  if (!call()) Fail(step, path, errno);
}

std::string FolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? "." : folder;
}

File OpenForWriting(const std::string& path, const char* mode) {
  CreateFolder(FolderOf(path));
  File file;
  Step("open", path, [&] {
    file.reset(fopen(path.c_str(), mode));
    return file != nullptr;
  });
  return file;
}

void WriteAll(FILE* file, const std::string& path, std::string_view bytes) {
  if (bytes.empty()) return;
  Step("write", path,
       [&] { return fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && fflush(file) == 0; });
}

void SyncFolder(const std::string& path) {
  Step("sync", path, [&] {
    const CHandle<DIR, closedir> folder(opendir(path.c_str()));
    // Some file systems cannot sync a folder, and say so with EINVAL.
    return folder && (fsync(dirfd(folder.get())) == 0 || errno == EINVAL);
  });
}

bool ReadPieces(const std::string& path, const std::function<void(std::string_view)>& take) {
  const File file(fopen(path.c_str(), "rbe"));
  if (!file) return false;
  std::vector<char> piece(64 * 1024);
  while (const size_t count = fread(piece.data(), 1, piece.size(), file.get())) take({piece.data(), count});
  return !ferror(file.get());
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool FolderExists(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

std::optional<uint64_t> FileSize(const std::string& path) {
  std::error_code error;
  const uint64_t size = fs::file_size(path, error);
  return error ? std::nullopt : std::optional(size);
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::string bytes;
  bytes.reserve(FileSize(path).value_or(0));
  if (!ReadPieces(path, [&](std::string_view piece) { bytes += piece; })) return std::nullopt;
  return bytes;
}

FileWriter::FileWriter(std::string path, WriteOptions options)
    : m_path(std::move(path)), m_options(std::move(options)) {
  if (m_options.staging.empty()) m_options.staging = m_path + ".tmp";
  m_file = OpenForWriting(m_options.staging, "wbe");
}

FileWriter::~FileWriter() {
  if (m_file) unlink(m_options.staging.c_str());
}

void FileWriter::Write(std::string_view bytes) { WriteAll(m_file.get(), m_options.staging, bytes); }

void FileWriter::Commit() {
  Step("sync", m_options.staging, [&] { return fsync(fileno(m_file.get())) == 0; });
  // A copy, because renaming the target away would leave it absent for a moment.
  if (!m_options.backup.empty() && FileExists(m_path)) CopyFile(m_path, m_options.backup);
  MoveFile(m_options.staging, m_path);
  m_file.reset();
}

void WriteFile(const std::string& path, std::string_view bytes, WriteOptions options) {
  FileWriter writer(path, std::move(options));
  writer.Write(bytes);
  writer.Commit();
}

void CopyFile(const std::string& from, const std::string& to) {
  FileWriter writer(to);
  if (!ReadPieces(from, [&](std::string_view piece) { writer.Write(piece); })) Fail("read", from, errno);
  writer.Commit();
}

void MoveFile(const std::string& from, const std::string& to) {
  const std::string folder = FolderOf(to);
  CreateFolder(folder);
  Step("rename", to, [&] { return rename(from.c_str(), to.c_str()) == 0; });
  SyncFolder(folder);
}

void AppendToFile(const std::string& path, std::string_view bytes) {
  WriteAll(OpenForWriting(path, "abe").get(), path, bytes);
}

void RemoveFile(const std::string& path) {
  Step("remove", path, [&] { return unlink(path.c_str()) == 0 || errno == ENOENT; });
}

void CreateFolder(const std::string& path) {
  if (FolderExists(path)) return;
  Step("mkdir", path, [&] {
    std::error_code error;
    fs::create_directories(path, error);
    errno = error.value();
    return !error;
  });
}

bool IsSafeRelativeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != name.npos || name.find('\0') != name.npos) {
    return false;
  }
  return std::ranges::count(Split(name, '/'), "..") == 0;
}

FileFaults::FileFaults(Rule fails) {
  const std::scoped_lock lock(s_faultMutex);
  s_faultRule = std::move(fails);
}

FileFaults::~FileFaults() {
  const std::scoped_lock lock(s_faultMutex);
  s_faultRule = nullptr;
}

}  // namespace hm
