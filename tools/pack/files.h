// Reading sources, writing results, and the error that says which source is at fault.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include <pugixml.hpp>

namespace hm::pack {

using Path = std::filesystem::path;
using Json = nlohmann::ordered_json;

// Reads "FILE:LINE: message", or "FILE: message" when the line is 0.
class SourceError : public std::runtime_error {
 public:
  SourceError(const Path& file, int line, std::string_view message);
};

std::string ReadFile(const Path& file);
Json ReadJson(const Path& file);

// Every file below a folder, in the order of their names. None when there is no such folder.
std::vector<Path> FilesIn(const Path& folder);

// Makes the folders on the way.
void WriteFile(const Path& file, std::string_view bytes);

// Like WriteFile, but a reader never finds the file half written.
void ReplaceFile(const Path& file, std::string_view bytes);

// A well-formed XML source that remembers where its elements stand.
class XmlFile {
 public:
  explicit XmlFile(Path file);

  const Path& File() const { return m_file; }
  const std::string& Text() const { return m_text; }
  pugi::xml_node Root() const { return m_document.document_element(); }
  int LineOf(pugi::xml_node node) const { return LineAt(node.offset_debug()); }

 private:
  int LineAt(ptrdiff_t offset) const;

  Path m_file;
  std::string m_text;
  pugi::xml_document m_document;
};

// A new, empty folder that goes, with all in it, when this does.
class ScratchFolder {
 public:
  explicit ScratchFolder(const Path& parent = std::filesystem::temp_directory_path());
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  Path operator/(const Path& name) const { return m_folder / name; }

 private:
  Path m_folder;
};

}  // namespace hm::pack
