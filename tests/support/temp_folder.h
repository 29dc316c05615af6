// An empty folder that goes, with all in it, when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace hm {

class TempFolder {
 public:
  TempFolder() : m_path(std::filesystem::temp_directory_path() / "hollowmere-test-XXXXXX") {
    if (!mkdtemp(m_path.data())) throw std::runtime_error("cannot make " + m_path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string operator/(std::string_view name) const { return m_path + '/' + std::string(name); }

 private:
  std::string m_path;
};

}  // namespace hm
