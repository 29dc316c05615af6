// news/ goes to the server's folder: its drawings as PNG, its list and pages as they stand.
#include <nlohmann/json.hpp>

#include "pack/digest.h"
#include "pack/kinds.h"

namespace hm::pack {
namespace {

// Part of every key here, so raising the number makes all news compile again.
constexpr std::string_view kRevision = "news 1";

void PlanNewsFile(const Path& file, Plan& plan) {
  // The path keeps its folders: news/a/b.svg becomes dlc/news/a/b.png.
  Path target = "dlc" / file.lexically_relative(plan.content);
  if (file.extension() == ".svg") {
    target.replace_extension(".png");
    // Loaded while planning because the key needs the fingerprint; drawing and encoding wait for
    // the step.
    const auto drawing = plan.drawings.Load(file);
    plan.steps.push_back({file, Digest({kRevision, target.string(), drawing->Fingerprint()}),
                          [=] { return Assets{{kLooseFile, target, EncodePng(drawing->Draw())}}; }});
  } else {
    // The parsed value is dropped: the call is there to throw on malformed JSON before the text is
    // passed on unchanged.
    if (file.extension() == ".json") ReadJson(file);
    const std::string text = ReadFile(file);
    plan.steps.push_back({file, Digest({kRevision, target.string(), text}),
                          [=] { return Assets{{kLooseFile, target, text}}; }});
  }
}

}  // namespace

void PlanNews(Plan& plan) {
  for (const Path& file : FilesIn(plan.content / "news")) {
    plan.problems.Guard(file, [&] { PlanNewsFile(file, plan); });
  }
}

}  // namespace hm::pack
