/*
 * Reads each entry of the parts into a RigPart. PlainPart gives the defaults that the name
 * implies, then AddPart runs the entry's clauses over them in order, so a later clause can
 * override an earlier one. The verb picks a reader, and a verb without one is taken as a property
 * or wave of the pose. Once all entries are in, ReadParts adds the root and the tips that bends
 * rely on, unless the source lists them.
 */
#include "pack/rig/parts.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/strings.h"
#include "pack/rig/clause.h"

namespace hm::pack {
namespace {

using Parts = std::vector<RigPart>;

Parts::iterator Find(Parts& parts, std::string_view name) {
  return std::find_if(parts.begin(), parts.end(), [&](const RigPart& part) { return part.name == name; });
}

Vec2 PointOf(const Clause& clause) {
  const auto numbers = clause.Numbers(2, 2);
  return {numbers[0], numbers[1]};
}

// Takes a copy of the clause, since a bone's name at its end is removed before the numbers are
// read. The numbers 10 20 30 40 bend from (10, 20) to (30, 40); 30 40 alone set just the end.
void ReadBend(RigPart& part, Clause clause) {
  Bend bend{.bone = part.name + ".tip", .ownTip = true};
  if (clause.words.size() > 1 && !ParseFloat(Split(clause.words.back(), ',')[0])) {
    // Replaces the whole bend, so `ownTip` is false again and ReadParts adds no tip for it.
    bend = {.bone = clause.words.back()};
    clause.words.pop_back();
  }
  auto numbers = clause.Numbers(2, 4);
  if (numbers.size() > 2) bend.start = {numbers[0], clause.Numbers(4, 4)[1]};
  bend.end = {numbers[numbers.size() - 2], numbers.back()};
  part.bend = bend;
}

void ReadSkin(RigPart& part, const Clause& clause) {
  // A skin named without a picture takes the part out of the default skin, and its entry is an
  // empty text. A later clause that does name a picture does not put the part back.
  if (clause.words.size() < 2) part.inDefaultSkin = false;
  part.skins[clause.Word(0)] = clause.words.size() < 2 ? "" : clause.Word(1);
}

void ReadPose(RigPart& part, const Clause& clause) {
  // Waves pile up from clause to clause, whereas a set-up value replaces the one before it.
  if (const auto waves = ParseWaves(clause, 0)) {
    part.waves.insert(part.waves.end(), waves->begin(), waves->end());
    return;
  }
  for (const auto [property, value] : ParseProperty(clause.verb, clause.Word(0))) {
    if (property == RigProperty::SlotAlpha) throw std::runtime_error("only an animation has this");
    part.setup[property] = value;
  }
  if (clause.words.size() > 1) throw std::runtime_error("expected one value");
}

using Reader = void (*)(RigPart&, const Clause&);
// "art" and "bone" both set the pictures, so the later of the two counts.
const std::map<std::string_view, Reader> kReaders = {
    {"on", [](RigPart& part, const Clause& clause) { part.parent = clause.Word(0); }},
    {"pivot", [](RigPart& part, const Clause& clause) { part.pivot = PointOf(clause); }},
    {"art", [](RigPart& part, const Clause& clause) { part.pictures = clause.words; }},
    {"bone", [](RigPart& part, const Clause&) { part.pictures.clear(); }},
    {"show", [](RigPart& part, const Clause& clause) { part.shown = clause.Word(0); }},
    {"add", [](RigPart& part, const Clause&) { part.additive = true; }},
    {"res", [](RigPart& part, const Clause& clause) { part.resolution = clause.Number(); }},
    {"bleed", [](RigPart& part, const Clause& clause) { part.bleed = clause.Number(); }},
    {"pieces", [](RigPart& part, const Clause&) { part.pieces = true; }},
    {"lag", [](RigPart& part, const Clause& clause) { part.lag = clause.Number(); }},
    {"bend", [](RigPart& part, const Clause& clause) { ReadBend(part, clause); }},
    {"skin", ReadSkin},
};

void AddPart(Parts& parts, RigPart part, std::string_view clauses) {
  // Stays valid while the clauses run, as nothing enters `parts` before the insert at the end.
  // Among body, arm and head, "after body" puts the new part between body and arm; without such a
  // clause it goes last, in front of those read so far.
  auto place = parts.end();
  ForEachClause(clauses, [&](const Clause& clause) {
    if (clause.verb == "before" || clause.verb == "after") {
      place = Find(parts, clause.Word(0));
      if (place == parts.end()) throw std::runtime_error("no earlier part has that name");
      if (clause.verb == "after") ++place;
    } else {
      const auto reader = kReaders.find(clause.verb);
      (reader == kReaders.end() ? ReadPose : reader->second)(part, clause);
    }
  });
  // Checked after all clauses, so an inherited value that is overridden does not matter.
  if (part.resolution <= 0 || part.resolution > 4) throw std::runtime_error("res must be above 0, up to 4");
  parts.insert(place, std::move(part));
}

RigPart PlainPart(const std::string& name, float resolution) {
  if (name == kRootBone) return {.name = name, .parent = ""};
  // Only the last suffix is dropped: "arm.l.tip" hangs from "arm.l". It gets no pictures and is a
  // bare bone.
  if (name.ends_with(".tip")) return {.name = name, .parent = Path(name).stem()};
  return {.name = name, .pictures = {name}, .resolution = resolution};
}

}  // namespace

std::vector<RigPart> ReadParts(const Json& json, float resolution) {
  Parts parts;
  for (const auto& item : json.items()) {
    Within(fmt::format("part {}", item.key()),
           [&] { AddPart(parts, PlainPart(item.key(), resolution), item.value().get<std::string>()); });
  }
  // The names are gathered first, because adding to `parts` while walking through it could
  // invalidate the loop.
  std::vector<std::string> implied = {kRootBone};
  for (const RigPart& part : parts) {
    if (part.bend && part.bend->ownTip) implied.push_back(part.bend->bone);
  }
  for (const std::string& name : implied) {
    if (Find(parts, name) == parts.end()) parts.push_back(PlainPart(name, resolution));
  }
  return parts;
}

int AttachmentIndex(const std::vector<std::string>& names, std::string_view word) {
  // Comes before the search, so a picture called "none" cannot be reached by its name.
  if (word == "none") return -1;
  const auto found = std::find(names.begin(), names.end(), word);
  if (found == names.end()) throw std::runtime_error(fmt::format("\"{}\" is not in the part's art", word));
  return static_cast<int>(found - names.begin());
}

}  // namespace hm::pack
