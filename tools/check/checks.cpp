/*
 * Runs the content checks one after another on a single Inspection, which gathers their problems,
 * and keeps a scratch folder for as long as they run.
 */
#include "check/checks.h"

#include <cstdlib>

namespace hm {
namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    if (!mkdtemp(m_path.data())) throw std::runtime_error("cannot make " + m_path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }

  const std::string& Path() const { return m_path; }

 private:
  std::string m_path = std::filesystem::temp_directory_path() / "hollowmere-check-XXXXXX";
};

}  // namespace

std::vector<std::string> CheckContent(const std::filesystem::path& buildFolder) {
  // Declared before the inspection, and so destroyed after it: the folder is still there while the
  // inspection shuts down.
  const ScratchFolder scratch;
  Inspection inspection(buildFolder, scratch.Path());
  const Scripts scripts = ReadScripts(inspection);
  CheckScripts(inspection, scripts);
  CheckCollections(inspection, ExploreStory(inspection, scripts));
  // Last, because trying every state of every scene unlocks the whole gallery.
  CheckTemplates(inspection);
  return inspection.Problems();
}

}  // namespace hm
