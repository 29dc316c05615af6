// Everything that is alike for all skeletons of one rig: bones, slots, skins and animations. Lengths are in
// the drawing's pixels with y up, angles in degrees counter-clockwise. Shared, and constant once loaded.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/atlas.h"
#include "engine/animation/timeline.h"
#include "engine/core/math.h"

namespace hm {

class Skeleton;

struct BonePose {
  std::array<float, kBonePropertyCount> values{0, 0, 0, 0, 1, 1, 1, 1, 1, 1};

  float& operator[](RigProperty property) { return values[static_cast<size_t>(property)]; }
  float operator[](RigProperty property) const { return values[static_cast<size_t>(property)]; }
};

struct BoneData {
  std::string name;
  int parent = -1;  // always an earlier bone
  Vec2 pivot{0};    // in the parent's space; the pose's x and y count from here
  BonePose setup;
  float lag = 0;  // seconds by which the bone trails a change of its pose
};

struct SlotData {
  std::string name;
  int bone = 0;
  bool additive = false;
  std::vector<std::string> attachmentNames;
  int setupAttachment = -1;
};

struct WeightedVertex {
  Vec2 place{0};     // within the picture, from 0,0 at its top left to 1,1
  float weight = 0;  // how far it follows the bending bone in place of the slot's
};

// Where a plain picture goes on beyond its region, on another page: drawn with it, but decoded only once
// seen.
struct AttachmentPiece {
  AtlasRegion region;
  Rect bounds;  // in the space of the slot's bone
};

// A picture on a slot: a plain region, or a mesh when it has vertices.
struct Attachment {
  std::string name;
  int slot = 0;
  AtlasRegion region;
  Rect bounds;  // in the space of the slot's bone
  std::vector<AttachmentPiece> pieces;

  std::vector<WeightedVertex> vertices;
  std::vector<uint16_t> triangles;
  int bendBone = 0;
  Vec2 bendOffset{0};  // takes a point of `bounds` to the bending bone's space
};

struct Skin {
  std::string name;
  std::vector<Attachment> attachments;

  const Attachment* Find(int slot, std::string_view attachmentName) const;
};

struct SkeletonEvent {
  float time = 0;
  std::string name;
  std::optional<std::string> text;  // the payload
};
using SkeletonEvents = std::vector<const SkeletonEvent*>;

struct RigAnimation {
  std::string name;
  float duration = 0;
  float fadeIn = 0;                   // seconds over which it takes over from the pose beneath it
  std::vector<Timeline> timelines;    // in order of channel
  std::vector<SkeletonEvent> events;  // in order of time

  // Blends the pose at time `to` over the skeleton's, and collects the events after `from` up to `to`.
  void Apply(Skeleton& skeleton, float from, float to, bool loop, float weight = 1,
             SkeletonEvents* fired = nullptr) const;
  void CollectEvents(float from, float to, bool loop, SkeletonEvents& fired) const;

  // `time` wrapped into the animation, or held at its ends.
  float LocalTime(float time, bool loop) const;
  bool Keys(RigChannel channel) const;
};

struct SkeletonData {
  std::string name;
  float scale = 0.01f;  // units to a pixel
  int pageCount = 0;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // back to front
  std::vector<Skin> skins;      // the first is the default, which the others fall back on
  std::vector<Wave> waves;      // run on the skeleton's own clock, over whatever animation plays
  std::vector<RigAnimation> animations;

  // Reads a packed rig and its atlas text. Damaged data is logged as an error of `name` and gives null.
  static std::shared_ptr<SkeletonData> Load(std::string_view name, std::string_view packed,
                                            std::string_view atlasText);
  std::string Pack() const;

  // -1 or null when there is none of that name.
  int FindBone(std::string_view boneName) const;
  int FindSlot(std::string_view slotName) const;
  const Skin* FindSkin(std::string_view skinName) const;
  const RigAnimation* FindAnimation(std::string_view animationName) const;

  float SetupValue(RigChannel channel) const;
};

}  // namespace hm
