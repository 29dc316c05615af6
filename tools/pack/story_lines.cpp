/*
 * Collects the lines of the story from the scripts whose file name is a number, which is their
 * stage, and passes over other files. One list grows across all stages, and each line keeps the
 * file and place it came from.
 */
#include "pack/story_lines.h"

#include "engine/core/strings.h"

namespace hm::pack {
namespace {

constexpr int kSay = 1, kQuestion = 3, kChoice = 4;

void ReadStage(const XmlFile& script, int stage, std::vector<StoryLine>& lines) {
  for (const pugi::xml_node item : script.Root().child("items").children("VNItem")) {
    const int command = item.attribute("id").as_int();
    const std::string key(Trim(item.text().get()));
    if (key.empty() || (command != kSay && command != kQuestion && command != kChoice)) continue;
    // The last field is filled for kSay alone, up to the first slash: "guide/smile" gives "guide".
    lines.push_back({script.File(), script.LineOf(item), stage, key, item.attribute("vntext").value(),
                     command == kSay ? Split(item.attribute("variable1").value(), '/').front() : ""});
  }
}

}  // namespace

std::vector<StoryLine> ReadStoryLines(Plan& plan) {
  std::vector<StoryLine> lines;
  for (const Path& file : FilesIn(plan.content / "packages/xmlfiles")) {
    if (const auto stage = ParseInt(file.stem().string())) {
      plan.problems.Guard(file, [&] { ReadStage(XmlFile(file), *stage, lines); });
    }
  }
  return lines;
}

}  // namespace hm::pack
