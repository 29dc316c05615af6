// One posable instance of a rig. Its pose stays as it was last set; a SkeletonRenderer owns and draws it.
#pragma once

#include <span>

#include "engine/animation/skeleton_data.h"

namespace hm {

// Where a bone ended up, in the skeleton's units, and the colour it passes on.
struct BoneWorld {
  Vec2 xAxis{1, 0}, yAxis{0, 1}, origin{0};
  Color color;

  Vec2 Place(Vec2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
};

struct Bone {
  BonePose pose;
  BonePose trailing;  // what a bone with a lag shows in place of `pose`
  BoneWorld world;
};

struct SkeletonSlot {
  Color color;
  const Attachment* attachment = nullptr;  // null shows nothing
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *m_data; }
  std::span<const Bone> Bones() const { return m_bones; }
  std::span<const SkeletonSlot> Slots() const { return m_slots; }
  std::span<SkeletonSlot> Slots() { return m_slots; }
  Bone* FindBone(std::string_view name);
  SkeletonSlot* FindSlot(std::string_view name);

  // Slots that show an attachment of the old skin, or lacked one, take the new skin's. An unknown name is
  // logged and changes nothing.
  void SetSkin(std::string_view name);
  const Skin& CurrentSkin() const { return *m_skin; }

  void SetToSetupPose();

  // Moves one value towards `value` by `weight`. An attachment changes once the weight reaches a half.
  void Blend(RigChannel channel, float value, float weight);

  // Advances the skeleton's own clock, which drives the rig's waves and trailing bones.
  void Update(float seconds);
  void UpdateWorldTransform();

 private:
  const Attachment* Chosen(int slot, const Skin& skin) const;

  std::shared_ptr<const SkeletonData> m_data;
  const Skin* m_skin;
  std::vector<Bone> m_bones;
  std::vector<SkeletonSlot> m_slots;
  std::vector<int> m_choices;          // by slot, the attachment name last asked for
  std::vector<BonePose> m_shownPoses;  // scratch space of UpdateWorldTransform
  double m_time = 0;
};

}  // namespace hm
