/*
 * Walks the content folder and turns each file into steps of the plan. A file in a package's
 * folder goes to the planner whose suffix its path ends with, while videos, news, texts and voices
 * have planners of their own. Planning reads the sources at once, but a copy's bytes wait in its
 * step.
 */
#include "pack/kinds.h"

#include <algorithm>

#include "pack/digest.h"

namespace hm::pack {
namespace {

void AddCopy(const Source& source, const std::string& bytes, Plan& plan) {
  const std::string entry = source.name + source.file.extension().string();
  for (const Package& package : plan.catalogue.Variants(source.package)) {
    // The step runs after this call has returned, so it captures copies of the package, entry and
    // bytes.
    plan.steps.push_back({source.file, Digest({"copy 1", package.name, entry, bytes}),
                          [=] { return Assets{{package.name, entry, bytes}}; }});
  }
}

// Parsing serves to reject malformed XML; the text is then copied as it was read.
void PlanXml(const Source& source, Plan& plan) { AddCopy(source, XmlFile(source.file).Text(), plan); }
void PlanCopy(const Source& source, Plan& plan) { AddCopy(source, ReadFile(source.file), plan); }

struct Kind {
  std::string_view suffix;
  void (*plan)(const Source&, Plan&);
};

// The first suffix that fits decides.
constexpr Kind kKinds[] = {
    {".cuts.json", PlanCuts},    //
    {".rig.json", PlanRig},      //
    {".music.json", PlanMusic},  //
    {".sound.json", PlanSound},  //
    {".svg", PlanPicture},       //
    {".xml", PlanXml},           //
    {".json", PlanCopy},         //
    {".txt", PlanCopy},
};

void PlanPackage(const Path& folder, Plan& plan) {
  for (const Path& file : FilesIn(folder)) {
    plan.problems.Guard(file, [&] {
      const std::string path = file.lexically_relative(folder);
      // Order matters in the table: "door.rig.json" also ends with ".json", so the longer suffixes
      // must stand before it.
      const Kind* kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                      [&](const Kind& each) { return path.ends_with(each.suffix); });
      if (kind == std::end(kKinds)) throw std::runtime_error("is of no kind that can be compiled");
      // For ui/door.rig.json in the folder "town", the package is "town" and the name "ui/door".
      kind->plan({file, folder.filename(), path.substr(0, path.size() - kind->suffix.size())}, plan);
    });
  }
}

}  // namespace

// Steps start in this order: the longest first, and last the many short ones that fill every core to the end.
void PlanContent(Plan& plan) {
  PlanVideos(plan);
  std::error_code absent;
  // With an error code, a missing folder gives an empty loop instead of an exception.
  for (const auto& folder : std::filesystem::directory_iterator(plan.content / "packages", absent)) {
    PlanPackage(folder, plan);
  }
  PlanPackage(plan.content / kResources, plan);
  PlanNews(plan);
  PlanTexts(plan);
  PlanVoices(plan);
}

}  // namespace hm::pack
