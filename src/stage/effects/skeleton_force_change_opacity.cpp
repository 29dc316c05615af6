/*
 * Once, at Start, finds the listed slots by name in the rig's skeleton and overwrites their
 * colours. Without a skeleton it does nothing.
 */
#include "stage/effects/skeleton_force_change_opacity.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(SkeletonForceChangeOpacity);

void SlotForOpacity::Describe(Fields& fields) {
  fields.Required("name", m_GetSlotName);
  fields.Required("color", m_GetColor);
}

void SkeletonForceChangeOpacity::Describe(Fields& fields) {
  fields.Required("skeletonAnimation", m_SkeletonAnimation);
  fields.Records("Slot", m_SlotsForOpacity);
}

void SkeletonForceChangeOpacity::Start() {
  Skeleton* const skeleton = m_SkeletonAnimation->GetSkeleton();
  if (!skeleton) return;
  for (const SlotForOpacity& entry : m_SlotsForOpacity) {
    // A name that the skeleton lacks is skipped without a message. If two entries name one slot,
    // the later wins.
    if (SkeletonSlot* const slot = skeleton->FindSlot(entry.m_GetSlotName)) slot->color = entry.m_GetColor;
  }
}

}  // namespace hm
