/*
 * Reads sources whole into memory and writes results, reporting bad input and failed reads as a
 * SourceError that names the file. Parsers give a byte offset into the text, and counting the
 * newlines before it gives the line to blame. Replacing a file builds on the scratch folder and
 * the plain write.
 */
#include "pack/files.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace hm::pack {

namespace fs = std::filesystem;

SourceError::SourceError(const Path& file, int line, std::string_view message)
    : std::runtime_error(line > 0 ? fmt::format("{}:{}: {}", file.string(), line, message)
                                  : fmt::format("{}: {}", file.string(), message)) {}

namespace {

int LineNumber(std::string_view text, size_t offset) {
  const std::string_view before = text.substr(0, offset);
  return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
}

}  // namespace

std::string ReadFile(const Path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error) throw SourceError(file, 0, error.message());
  std::string bytes(size, '\0');
  // A read that ends short of the size asked for sets the stream's fail bit, so a file that shrank
  // meanwhile is an error too.
  if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
    throw SourceError(file, 0, "cannot be read");
  }
  return bytes;
}

Json ReadJson(const Path& file) {
  const std::string text = ReadFile(file);
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& error) {
    const std::string_view message = error.what();
    // The parser's byte count starts at 1, hence the minus one. Its message opens with an error
    // code and a position up to the first ": ", which the file and line replace.
    throw SourceError(file, LineNumber(text, error.byte - 1), message.substr(message.find(": ") + 2));
  }
}

std::vector<Path> FilesIn(const Path& folder) {
  std::vector<Path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) files.push_back(entry);
  }
  // Directory iteration has no fixed order, so sorting makes every run see the files alike.
  std::sort(files.begin(), files.end());
  return files;
}

void WriteFile(const Path& file, std::string_view bytes) {
  fs::create_directories(fs::absolute(file).parent_path());
  std::ofstream out(file, std::ios::binary);
  // Without the flush, a full disk could show up as late as the stream's destructor, which reports
  // nothing.
  if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush()) {
    throw SourceError(file, 0, "cannot be written");
  }
}

void ReplaceFile(const Path& file, std::string_view bytes) {
  // The scratch folder is a sibling of the target, since a rename cannot cross file systems.
  const ScratchFolder scratch(fs::absolute(file).parent_path());
  WriteFile(scratch / "new", bytes);
  fs::rename(scratch / "new", file);
}

// m_file is declared before m_text and so is already set when the text is read through it.
XmlFile::XmlFile(Path file) : m_file(std::move(file)), m_text(ReadFile(m_file)) {
  // The blank between two spans of an SVG text is part of the text.
  const auto result =
      m_document.load_buffer(m_text.data(), m_text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!result) throw SourceError(m_file, LineAt(result.offset), result.description());
}

int XmlFile::LineAt(ptrdiff_t offset) const { return LineNumber(m_text, static_cast<size_t>(offset)); }

ScratchFolder::ScratchFolder(const Path& parent) {
  fs::create_directories(parent);
  // mkdtemp overwrites the six X in place, so `name` holds the real folder afterwards.
  std::string name = parent / ".scratch-XXXXXX";
  if (!mkdtemp(name.data())) throw SourceError(parent, 0, "cannot be written");
  m_folder = name;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::remove_all(m_folder, ignored);
}

}  // namespace hm::pack
