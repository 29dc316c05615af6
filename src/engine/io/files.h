// Reading files, and the one way in which we write them: under a temporary name, synced, renamed over the
// target, and the folder synced. A target is never absent or half written. Any thread may call these.
//
// Only regular files are read or appended to, and opening one never waits: a FIFO, a device or a socket in a
// file's place would hold the game until something else opened its other end, so it is refused as damaged.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/c_handle.h"

namespace hm {

// What every operation that changes a file throws. The message names the file and the cause.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& message, std::error_code cause = {})
      : std::runtime_error(message), m_cause(cause) {}

  // Whether the disk had no room for what was written, which the player can mend.
  bool IsDiskFull() const {
    return m_cause == std::errc::no_space_on_device ||
           m_cause == std::error_code(EDQUOT, std::generic_category());
  }

 private:
  std::error_code m_cause;
};

bool FileExists(const std::string& path);
// Whether anything but a folder is there: a file, or a FIFO, a device or a socket in its place.
bool FilePlaceTaken(const std::string& path);
bool FolderExists(const std::string& path);
std::optional<uint64_t> FileSize(const std::string& path);

// A regular file opened for reading, or why there is none. `refusal` is empty when nothing but a folder is in
// the file's place, and otherwise says in plain words why it was not opened.
struct OpenedFile {
  CHandle<FILE, fclose> file;
  std::string refusal;
};
OpenedFile OpenRegularFile(const std::string& path);

// A whole file's bytes, or why there are none, as OpenRegularFile says; a failed read is a refusal too, and
// so is a file of more than `largest` bytes, which is never held whole.
struct FileContents {
  std::optional<std::string> bytes;
  std::string refusal;
};
inline constexpr uint64_t kLargestFileRead = uint64_t{256} << 20;
FileContents ReadRegularFile(const std::string& path, uint64_t largest = kLargestFileRead);

// Nothing when the file is missing or unreadable. A file that is there and refused is logged as a warning.
std::optional<std::string> ReadFile(const std::string& path, uint64_t largest = kLargestFileRead);

struct WriteOptions {
  std::string staging;  // The temporary name; by default the target's with ".tmp".
  std::string backup;   // Where the replaced version is kept; by default nowhere.
};

// Writes a file piece by piece, making its folder if need be. Dropped before Commit, it leaves the target as
// it was. Writers that work at the same time must not share a temporary name.
class FileWriter {
 public:
  explicit FileWriter(std::string path, WriteOptions options = {});
  ~FileWriter();

  void Write(std::string_view bytes);
  void Commit();

 private:
  std::string m_path;
  WriteOptions m_options;
  CHandle<FILE, fclose> m_file;
};

void WriteFile(const std::string& path, std::string_view bytes, WriteOptions options = {});
void CopyFile(const std::string& from, const std::string& to);

// Replaces `to` in one step, making its folder if need be.
void MoveFile(const std::string& from, const std::string& to);

// For logs, where a torn last line does no harm. Creates the file and its folder if need be. Anything but a
// regular file in its place raises FileError.
void AppendToFile(const std::string& path, std::string_view bytes);

// A missing file is no error.
void RemoveFile(const std::string& path);

void CreateFolder(const std::string& path);

// Whether `name`, put behind a folder, stays inside it: not empty, not absolute, no "..", backslash or NUL.
bool IsSafeRelativeName(std::string_view name);

// For tests: while it lives, `fails` is asked before each step that changes a file ("mkdir", "open", "write",
// "sync", "rename", "remove"), one step at a time. A step for which it answers true throws FileError: for a
// "write" or a "sync" the one of a full disk, which is how those fail in the field.
class FileFaults {
 public:
  using Rule = std::function<bool(std::string_view step, const std::string& path)>;

  explicit FileFaults(Rule fails);
  ~FileFaults();
  FileFaults(const FileFaults&) = delete;
  FileFaults& operator=(const FileFaults&) = delete;
};

}  // namespace hm
