/*
 * Holds the poses and attachment choices of one rig instance and works out where its bones end up.
 * Blend writes the poses, Update moves the clock and the trailing copies, and UpdateWorldTransform
 * builds the shown poses and composes them from parent to child. World values stay as they were
 * after a change of pose until UpdateWorldTransform runs again.
 */
#include "engine/animation/skeleton.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/log.h"

namespace hm {
namespace {

Vec2 Direction(float degrees) {
  if (degrees == 0) return {1, 0};
  const float radians = degrees * (std::numbers::pi_v<float> / 180);
  return {std::cos(radians), std::sin(radians)};
}

// Rotation turns both axes, while shear turns the y axis further on its own. Turned by 90 degrees
// under an unturned parent, x points along (0, 1) and y along (-1, 0). The origin is placed by the
// parent's axes, so a bone's own rotation and scale do not shift it. Colours multiply down the
// chain.
BoneWorld Compose(const BoneWorld& parent, Vec2 pivot, const BonePose& pose) {
  using enum RigProperty;
  const Vec2 across = Direction(pose[Rotation]);
  const Vec2 slanted = pose[Shear] == 0 ? across : Direction(pose[Rotation] + pose[Shear]);
  return {.xAxis = (parent.xAxis * across.x + parent.yAxis * across.y) * pose[ScaleX],
          .yAxis = (parent.yAxis * slanted.x - parent.xAxis * slanted.y) * pose[ScaleY],
          .origin = parent.Place(pivot + Vec2(pose[X], pose[Y])),
          .color = parent.color * Color{Clamp01(pose[Red]), Clamp01(pose[Green]), Clamp01(pose[Blue]),
                                        Clamp01(pose[Alpha])}};
}

}  // namespace

// The members are set in the order of their declaration: m_choices and m_shownPoses take their
// sizes from m_slots and m_bones, which must stay declared before them. The rig needs at least one
// skin.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : m_data(std::move(data)),
      m_skin(&m_data->skins.front()),
      m_bones(m_data->bones.size()),
      m_slots(m_data->slots.size()),
      m_choices(m_slots.size()),
      m_shownPoses(m_bones.size()) {
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  const int index = m_data->FindBone(name);
  return index < 0 ? nullptr : &m_bones[index];
}

SkeletonSlot* Skeleton::FindSlot(std::string_view name) {
  const int index = m_data->FindSlot(name);
  return index < 0 ? nullptr : &m_slots[index];
}

void Skeleton::SetSkin(std::string_view name) {
  const Skin* skin = m_data->FindSkin(name);
  if (!skin) return LogError("The rig {} has no skin {}", m_data->name, name);
  const Skin* old = std::exchange(m_skin, skin);
  for (int slot = 0; slot < std::ssize(m_slots); ++slot) {
    // Compares by pointer with what the old skin gives for the slot's choice. A slot that was
    // handed some other attachment directly keeps it.
    if (m_slots[slot].attachment == Chosen(slot, *old)) m_slots[slot].attachment = Chosen(slot, *skin);
  }
}

void Skeleton::SetToSetupPose() {
  for (size_t i = 0; i < m_bones.size(); ++i) m_bones[i].pose = m_data->bones[i].setup;
  for (int slot = 0; slot < std::ssize(m_slots); ++slot) {
    // Stored first, because Chosen reads it on the next line.
    m_choices[slot] = m_data->slots[slot].setupAttachment;
    m_slots[slot] = {.attachment = Chosen(slot, *m_skin)};
  }
}

// Successive calls layer over one another: 10 blended towards 20 by 0.25 gives 12.5, and that
// towards 0 by 0.5 gives 6.25. An attachment travels as the index of its name, which cannot be
// mixed.
void Skeleton::Blend(RigChannel channel, float value, float weight) {
  if (channel.property != RigProperty::Attachment) {
    float& current =
        channel.OfBone() ? m_bones[channel.target].pose[channel.property] : m_slots[channel.target].color.a;
    current = std::lerp(current, value, weight);
  } else if (weight >= 0.5f) {
    m_choices[channel.target] = static_cast<int>(value);
    m_slots[channel.target].attachment = Chosen(channel.target, *m_skin);
  }
}

void Skeleton::Update(float seconds) {
  for (size_t i = 0; i < m_bones.size(); ++i) {
    const float lag = m_data->bones[i].lag;
    if (lag <= 0) continue;
    // The exponential makes the trailing independent of the frame rate: two half steps towards a
    // still pose cover as much as one whole step. A step as long as the lag covers about 63
    // percent. The first update takes the pose over whole, as there is nothing yet to trail from.
    const float share = m_time == 0 ? 1 : 1 - std::exp(-seconds / lag);
    Bone& bone = m_bones[i];
    for (int p = 0; p < kBonePropertyCount; ++p) {
      bone.trailing.values[p] = std::lerp(bone.trailing.values[p], bone.pose.values[p], share);
    }
  }
  m_time += seconds;
}

void Skeleton::UpdateWorldTransform() {
  for (size_t i = 0; i < m_bones.size(); ++i) {
    m_shownPoses[i] = m_data->bones[i].lag > 0 && m_time > 0 ? m_bones[i].trailing : m_bones[i].pose;
  }
  // Waves disturb the scratch copy and not the stored pose, or their offsets would add up from one
  // call to the next.
  for (const Wave& wave : m_data->waves) {
    float& value = m_shownPoses[wave.channel.target][wave.channel.property];
    value = wave.Disturb(value, m_time);
  }
  // Brings pixels to units: at a scale of 0.01, a root bone at x = 150 lands at 1.5.
  const BoneWorld top{.xAxis = {m_data->scale, 0}, .yAxis = {0, m_data->scale}};
  // Parents come earlier in the list, so a parent's world values are already fresh when its
  // children use them.
  for (size_t i = 0; i < m_bones.size(); ++i) {
    const BoneData& bone = m_data->bones[i];
    m_bones[i].world =
        Compose(bone.parent < 0 ? top : m_bones[bone.parent].world, bone.pivot, m_shownPoses[i]);
  }
}

const Attachment* Skeleton::Chosen(int slot, const Skin& skin) const {
  const auto& names = m_data->slots[slot].attachmentNames;
  const int choice = m_choices[slot];
  // An index outside the list, such as -1, shows nothing.
  if (choice < 0 || choice >= std::ssize(names)) return nullptr;
  const Attachment* own = skin.Find(slot, names[choice]);
  return own ? own : m_data->skins.front().Find(slot, names[choice]);
}

}  // namespace hm
