/*
 * Turns a chapter's XML script into a VNStageData with its list of commands. ReadStage takes the
 * chapter's own values and has ReadItem build one VNItem per command. Parse accepts any script
 * text, while Decode serves assets and also requires the asset's name to agree with the chapter
 * inside. Scripts give actions as numbers; the table of names serves ActionName alone and plays no
 * part in reading.
 */
#include "state/data/vn_stage_data.h"

#include <fmt/format.h>

#include "engine/core/strings.h"
#include "framework/services/d.h"
#include "state/data/xml_reading.h"

namespace hm {
namespace {

// The position is the action's number: 0 is "none", 1 "say", 8 "gotochapter". A new action needs
// its name at the same place as in VNActions, or every later name shifts to the wrong action.
constexpr const char* kActionNames[] = {"none",
                                        "say",
                                        "charadd",
                                        "question",
                                        "choice",
                                        "condition",
                                        "else",
                                        "conditionend",
                                        "gotochapter",
                                        "charmove",
                                        "chardel",
                                        "bgchange",
                                        "fadeout",
                                        "fadein",
                                        "wait",
                                        "playsound",
                                        "changebgm",
                                        "playsoundloop",
                                        "stopsoundloop",
                                        "charscale",
                                        "charemote",
                                        "portraitchange",
                                        "bgmove",
                                        "bgscale",
                                        "quicktime",
                                        "bgaction",
                                        "gameover",
                                        "checkpoint",
                                        "camerashake",
                                        "galleryunlock",
                                        "achievement",
                                        "addphonecall",
                                        "removephonecall",
                                        "playeffects",
                                        "unlockjournal",
                                        "playvoice",
                                        "unlockbranchtreenode",
                                        "setvariable",
                                        "charanim",
                                        "showgamenotification",
                                        "chardirection",
                                        "charchangearm",
                                        "charchangepose",
                                        "addfocusobject",
                                        "removefocusobject",
                                        "unlockending",
                                        "unlockrelationship",
                                        "eyeanim",
                                        "showingametitle"};
// Catches a missing or surplus name at compile time, but compares only the counts, so two swapped
// names would pass.
static_assert(std::size(kActionNames) == kVNActionCount);

// The id is cast without a range check, so an item may carry a number that no action has.
// hasVariable1 records whether the value is present at all, apart from what its text says.
// Designated initializers must keep the order in which VNItem declares its fields.
VNItem ReadItem(XmlElement item) {
  return {.id = static_cast<VNActions>(item.Int("id")),
          .vnidx = item.Int("idx"),
          .direction = item.Int("direction"),
          .size = item.Decimal("size"),
          .speed = item.Decimal("speed"),
          .transition = item.Text("transition"),
          .variable1 = item.Text("variable1"),
          .hasVariable1 = item.Has("variable1"),
          .name = item.Text("name"),
          .autonext = item.Decimal("autonext"),
          .posX = item.Decimal("posX"),
          .posY = item.Decimal("posY"),
          .fade = item.Boolean("fade"),
          .vntext = item.Text("vntext"),
          .animation = item.Text("animation"),
          .emotion = item.Text("emotion"),
          .armpose = item.Text("armpose"),
          .eyeanim = item.Int("eyeanim"),
          .Value = item.Content()};
}

// The chapter's values are the contents of child elements, and the commands sit one level deeper,
// inside "items".
VNStageData ReadStage(XmlElement stage) {
  return {.Chapter = stage.Child("Chapter").IntContent(),
          .Title = stage.Child("Title").Content(),
          .ChapterName = stage.Child("ChapterName").Content(),
          .Background = stage.Child("Background").Content(),
          .BGM = stage.Child("BGM").Content(),
          .items = stage.Child("items").Each("VNItem", ReadItem),
          .NextChapter = stage.Child("NextChapter").IntContent()};
}

}  // namespace

std::string_view ActionName(VNActions action) {
  // Going through unsigned lets one comparison reject both ends: -1 becomes 4294967295 and gives
  // an empty name, as does any number past the table. The views point at literals, so callers may
  // keep them.
  const auto index = static_cast<uint32_t>(action);
  return index < std::size(kActionNames) ? kActionNames[index] : "";
}

std::optional<VNStageData> VNStageData::Parse(std::string_view xml, std::string_view fileName) {
  return ReadXmlRecord(xml, fileName, "VNStageData", ReadStage);
}

// Gives null both for a script that cannot be read and for one under the wrong name, so a caller
// sees the two alike.
std::shared_ptr<VNStageData> VNStageData::Decode(AssetData data) {
  auto stage = Parse(data.bytes, data.origin);
  if (!stage) return nullptr;
  // An asset named "12" whose script says chapter 3 is refused. A name that gives no number is
  // refused too, because an empty optional equals no chapter.
  if (ParseInt(data.name) != stage->Chapter) {
    D::Error(fmt::format("{}: the script is that of stage {}", data.origin, stage->Chapter));
    return nullptr;
  }
  // Moves the record into shared ownership, which spares a copy of the whole command list.
  return std::make_shared<VNStageData>(std::move(*stage));
}

}  // namespace hm
