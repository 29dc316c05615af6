// Gives chosen slots of a rig fixed colours from its first frame on; an alpha of 0 hides one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace hm {

class SkeletonAnimation;

struct SlotForOpacity {
  void Describe(Fields& fields);

  std::string m_GetSlotName;
  Color m_GetColor = kWhite;
};

class SkeletonForceChangeOpacity : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void Start() override;

  Ref<SkeletonAnimation> m_SkeletonAnimation;
  std::vector<SlotForOpacity> m_SlotsForOpacity;
};

}  // namespace hm
