// The "parts" of a rig source. Places are the drawing's; poses and waves are already the rig's.
#pragma once

#include <map>

#include "engine/animation/skeleton_data.h"
#include "pack/files.h"

namespace hm::pack {

inline constexpr char kRootBone[] = "root";

struct Bend {
  std::optional<Vec2> start;  // the pivot when absent
  Vec2 end{0};
  std::string bone;
  bool ownTip = false;
};

// A bone and, when it has pictures, a slot.
struct RigPart {
  std::string name;
  std::string parent = kRootBone;
  std::optional<Vec2> pivot;
  BonePose setup;
  std::vector<Wave> waves;
  float lag = 0;

  std::vector<std::string> pictures;
  std::optional<std::string> shown;          // the first picture when absent
  std::map<std::string, std::string> skins;  // what stands in for the first picture, by skin
  bool inDefaultSkin = true;
  bool additive = false;
  float resolution = 1;
  float bleed = 60;
  bool pieces = false;  // what it keeps beyond the page is cut off onto pages of its own
  std::optional<Bend> bend;
};

// Back to front, with the root and the tips of bending parts among them.
std::vector<RigPart> ReadParts(const Json& parts, float resolution);

// Which of a slot's attachments `word` names; -1 for "none".
int AttachmentIndex(const std::vector<std::string>& names, std::string_view word);

}  // namespace hm::pack
