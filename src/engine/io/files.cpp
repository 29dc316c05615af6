#include "engine/io/files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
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

std::string Cause(int error) { return std::generic_category().message(error); }

std::string NotRegular(mode_t mode) {
  const char* kind = S_ISFIFO(mode)   ? "a FIFO"
                     : S_ISCHR(mode)  ? "a character device"
                     : S_ISBLK(mode)  ? "a block device"
                     : S_ISSOCK(mode) ? "a socket"
                                      : "something else";
  return fmt::format("{} is in its place, not a regular file", kind);
}

// Opens without waiting, which opening a FIFO or a device would do, and keeps only a regular file: anything
// else would hold a read or a write until another program answered. The kind is that of what was opened, so
// nothing can be put in the file's place between a look and the open. Empty for a folder or nothing there.
OpenedFile OpenChecked(const std::string& path, int flags, const char* mode) {
  const int descriptor = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return {};
    // A socket, or a FIFO opened for writing with no reader, does not open at all; only a look says which.
    struct stat found{};
    if (stat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode) && !S_ISDIR(found.st_mode)) {
      return {nullptr, NotRegular(found.st_mode)};
    }
    return {nullptr, "opening failed: " + Cause(error)};
  }
  struct stat found{};
  std::string refusal;  // None for a folder.
  if (fstat(descriptor, &found) != 0) {
    refusal = "opening failed: " + Cause(errno);
  } else if (S_ISREG(found.st_mode)) {
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    if (File file{fdopen(descriptor, mode)}) return {std::move(file), {}};
    refusal = "opening failed: " + Cause(errno);
  } else if (!S_ISDIR(found.st_mode)) {
    refusal = NotRegular(found.st_mode);
  }
  close(descriptor);
  return {nullptr, std::move(refusal)};
}

File OpenForWriting(const std::string& path) {
  CreateFolder(FolderOf(path));
  File file;
  Step("open", path, [&] {
    // The temporary name is the writer's own, so whatever is there is a leftover. Made afresh, it is a
    // regular file, and opening it cannot wait as opening a FIFO there would.
    unlink(path.c_str());
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    file.reset(fdopen(descriptor, "wb"));
    if (!file) close(descriptor);
    return file != nullptr;
  });
  return file;
}

File OpenForAppending(const std::string& path) {
  CreateFolder(FolderOf(path));
  File file;
  Step("open", path, [&] {
    OpenedFile opened = OpenChecked(path, O_WRONLY | O_APPEND | O_CREAT, "ab");
    if (!opened.file) {
      throw FileError(fmt::format("{}: open failed: {}", path,
                                  opened.refusal.empty() ? "a folder is in its place" : opened.refusal));
    }
    file = std::move(opened.file);
    return true;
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

// Hands on each piece until the end, or until `take` says no more.
bool ReadPieces(FILE* file, const std::function<bool(std::string_view)>& take) {
  std::vector<char> piece(64 * 1024);
  while (const size_t count = fread(piece.data(), 1, piece.size(), file)) {
    if (!take({piece.data(), count})) break;
  }
  return !ferror(file);
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool FilePlaceTaken(const std::string& path) {
  std::error_code error;
  const fs::file_type type = fs::status(path, error).type();
  return !error && type != fs::file_type::not_found && type != fs::file_type::directory;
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

OpenedFile OpenRegularFile(const std::string& path) { return OpenChecked(path, O_RDONLY, "rb"); }

FileContents ReadRegularFile(const std::string& path, uint64_t largest) {
  const OpenedFile opened = OpenRegularFile(path);
  if (!opened.file) return {std::nullopt, opened.refusal};
  std::string bytes;
  struct stat found{};
  if (fstat(fileno(opened.file.get()), &found) == 0) {
    const auto size = static_cast<uint64_t>(found.st_size);
    if (size > largest) {
      return {std::nullopt,
              fmt::format("it holds {} bytes, more than the {} read of such a file", size, largest)};
    }
    bytes.reserve(size);
  }
  bool grew = false;
  const bool read = ReadPieces(opened.file.get(), [&](std::string_view piece) {
    grew = bytes.size() + piece.size() > largest;
    if (!grew) bytes += piece;
    return !grew;
  });
  if (!read) return {std::nullopt, "reading failed: " + Cause(errno)};
  if (grew) return {std::nullopt, fmt::format("it grew past the {} bytes read of such a file", largest)};
  return {std::move(bytes), {}};
}

std::optional<std::string> ReadFile(const std::string& path, uint64_t largest) {
  FileContents read = ReadRegularFile(path, largest);
  if (!read.refusal.empty()) LogWarning("{}: {}; it is not read", path, read.refusal);
  return std::move(read.bytes);
}

FileWriter::FileWriter(std::string path, WriteOptions options)
    : m_path(std::move(path)), m_options(std::move(options)) {
  if (m_options.staging.empty()) m_options.staging = m_path + ".tmp";
  m_file = OpenForWriting(m_options.staging);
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
  const OpenedFile source = OpenRegularFile(from);
  if (!source.file) {
    throw FileError(
        fmt::format("{}: read failed: {}", from, source.refusal.empty() ? Cause(ENOENT) : source.refusal));
  }
  FileWriter writer(to);
  const auto write = [&](std::string_view piece) {
    writer.Write(piece);
    return true;
  };
  if (!ReadPieces(source.file.get(), write)) {
    Fail("read", from, errno);
  }
  writer.Commit();
}

void MoveFile(const std::string& from, const std::string& to) {
  const std::string folder = FolderOf(to);
  CreateFolder(folder);
  Step("rename", to, [&] { return rename(from.c_str(), to.c_str()) == 0; });
  SyncFolder(folder);
}

void AppendToFile(const std::string& path, std::string_view bytes) {
  WriteAll(OpenForAppending(path).get(), path, bytes);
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
