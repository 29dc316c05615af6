/*
 * Reads a rig file and those it extends into one JSON and one drawing. ReadInto goes down to the
 * bases first and merges each file on the way back, so a file's own entries are laid over the
 * inherited ones, and a later base over an earlier one.
 */
#include "pack/rig/source.h"

#include <set>

#include <fmt/core.h>

namespace hm::pack {
namespace {

constexpr int kLongestLineage = 8;

const std::set<std::string_view> kKeys = {"about", "extends",    "svg",       "origin",     "res", "chain",
                                          "parts", "animations", "portraits", "thumbnails", "page"};

// Keys whose text is one name, not clauses.
const std::set<std::string_view> kNames = {"svg", "from", "to", "package", "prefix", "follow"};

// Clauses are added to the inherited ones, null removes an entry, and anything else replaces it.
void Merge(Json& base, const Json& own) {
  // An inherited "lag 2" and an own "lag 3" become "lag 2; lag 3"; clauses are read in order, so
  // the own one counts.
  for (const auto& [key, value] : own.items()) {
    if (value.is_null()) {
      base.erase(key);
    } else if (value.is_object() && base[key].is_object()) {
      Merge(base[key], value);
    } else if (value.is_string() && base[key].is_string() && !kNames.contains(key)) {
      base[key] = fmt::format("{}; {}", base[key].get<std::string>(), value.get<std::string>());
    } else {
      base[key] = value;
    }
  }
}

Path Locate(const std::string& name, const Path& from, const Path& content) {
  for (const Path& folder : {from.parent_path(), content / "art", content}) {
    // A file is passed over as its own base, so it can extend one of the same name in a later
    // folder.
    if (folder / name != from && std::filesystem::is_regular_file(folder / name)) return folder / name;
  }
  throw SourceError(from, 0, fmt::format("\"{}\" is not beside this file, in art/ or in content/", name));
}

void ReadInto(RigSource& rig, const Path& file, const Path& content, Drawings& drawings, int depth) {
  // The rig itself is at depth 0, so a line of eight files may stand above it. A circle ends here
  // too.
  if (depth > kLongestLineage) throw SourceError(file, 0, "extends itself");
  const Json own = ReadJson(file);
  for (const auto& [key, value] : own.items()) {
    if (!kKeys.contains(key)) throw SourceError(file, 0, fmt::format("a rig has no \"{}\"", key));
  }
  // Without the key this is null, which loops no times; a lone name loops once, like a list of
  // one.
  for (const std::string base : own.value("extends", Json())) {
    ReadInto(rig, Locate(base, file, content), content, drawings, depth + 1);
  }
  if (own.contains("svg")) rig.drawing = drawings.Find(own.at("svg").get<std::string>(), file);
  Merge(rig.json, own);
}

}  // namespace

RigSource RigSource::Read(const Path& file, const Path& content, Drawings& drawings) {
  // Both exist from the start, so a rig that mentions neither still has them, empty.
  RigSource rig{{{"parts", Json::object()}, {"animations", Json::object()}}};
  ReadInto(rig, file, content, drawings, 0);
  // When no file of the lineage names a drawing, NAME.rig.json drops both suffixes and takes
  // NAME.svg.
  if (!rig.drawing) rig.drawing = drawings.Find(file.stem().stem().string() + ".svg", file);
  return rig;
}

}  // namespace hm::pack
