// The checks of `hollowmere-pack check`.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "check/inspection.h"
#include "state/data/vn_stage_data.h"

namespace hm {

struct Script {
  VNStageData data;
  std::string file;
  std::vector<int> lines;  // Of each command.

  std::string PlaceOf(size_t command) const { return file + ':' + std::to_string(lines[command]); }
};
using Scripts = std::map<int32_t, Script>;

// What play can come to.
struct Reach {
  std::set<const VNItem*> commands;
  // Each background with the actions that one showing of it runs.
  std::set<std::pair<std::string, std::vector<int32_t>>> showings;
};

// Runs all of the below; one line for each problem, with its file and line.
std::vector<std::string> CheckContent(const std::filesystem::path& buildFolder);

// Every template's names, texts and assets, and the animations that its scripts ask of its rigs.
void CheckTemplates(Inspection& inspection);
// That the built-in template exists, and that all it shows is on the device by `chapter`.
void NeedTemplate(Inspection& inspection, std::string_view place, const std::string& name, int chapter);
// The template that a background's name or a gallery id stands for.
std::string BackgroundTemplate(std::string_view name);

Scripts ReadScripts(Inspection& inspection);
// That each script is well formed, and that all it names exists and is on the device by then.
void CheckScripts(Inspection& inspection, const Scripts& scripts);
// Plays many games by chance, and reports each command that none of them came to.
Reach ExploreStory(Inspection& inspection, const Scripts& scripts);
// That all the data files name exists, and that play can unlock each of their entries.
void CheckCollections(Inspection& inspection, const Reach& reach);

}  // namespace hm
