// A stage script as read from its XML: the stage's header and its commands in order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/asset.h"

namespace hm {

// The stage commands, numbered as a script's `id` attribute numbers them.
enum class VNActions : int32_t {
  none = 0,
  say = 1,
  charadd = 2,
  question = 3,
  choice = 4,
  condition = 5,
  else_ = 6,
  conditionend = 7,
  gotochapter = 8,
  charmove = 9,
  chardel = 10,
  bgchange = 11,
  fadeout = 12,
  fadein = 13,
  wait = 14,
  playsound = 15,
  changebgm = 16,
  playsoundloop = 17,
  stopsoundloop = 18,
  charscale = 19,
  charemote = 20,
  portraitchange = 21,
  bgmove = 22,
  bgscale = 23,
  quicktime = 24,
  bgaction = 25,
  gameover = 26,
  checkpoint = 27,
  camerashake = 28,
  galleryunlock = 29,
  achievement = 30,
  addphonecall = 31,
  removephonecall = 32,
  playeffects = 33,
  unlockjournal = 34,
  playvoice = 35,
  unlockbranchtreenode = 36,
  setvariable = 37,
  charanim = 38,
  showgamenotification = 39,
  chardirection = 40,
  charchangearm = 41,
  charchangepose = 42,
  addfocusobject = 43,
  removefocusobject = 44,
  unlockending = 45,
  unlockrelationship = 46,
  eyeanim = 47,
  showingametitle = 48,
};

inline constexpr int32_t kVNActionCount = static_cast<int32_t>(VNActions::showingametitle) + 1;

// The command's name, such as "bgchange"; empty for a number that names no command.
std::string_view ActionName(VNActions action);

// One command. Which fields it reads depends on `id`, which may hold a number outside the enumeration.
struct VNItem {
  VNActions id = VNActions::none;
  int32_t vnidx = 0;
  int32_t direction = 0;
  float size = 0;
  float speed = 0;
  std::string transition;
  std::string variable1;
  bool hasVariable1 = false;  // A choice tells an absent `variable1` from an empty one.
  std::string name;
  float autonext = 0;
  float posX = 0;
  float posY = 0;
  bool fade = false;
  std::string vntext;
  std::string animation;
  std::string emotion;
  std::string armpose;
  int32_t eyeanim = 0;
  std::string Value;
};

struct VNStageData {
  static constexpr std::string_view kExtensions[] = {".xml"};

  // Nothing, after an error that names `fileName` and the line, for a script that cannot be read.
  static std::optional<VNStageData> Parse(std::string_view xml, std::string_view fileName);

  // The script named by its stage's number, as a package's asset. One that gives itself another number is as
  // damaged as one that cannot be read, so that another copy of it is looked for.
  static std::shared_ptr<VNStageData> Decode(AssetData data);

  int32_t Chapter = 0;  // The stage's number, not one of the seven chapters.
  std::string Title;
  std::string ChapterName;
  std::string Background;
  std::string BGM;
  std::vector<VNItem> items;
  int32_t NextChapter = 0;
};

}  // namespace hm
