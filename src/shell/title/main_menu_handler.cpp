// Readies the title's two rigs: it lights the chandelier, and hides the ghost in the landscape until she is
// called for.
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/fields.h"

namespace hm {

class MainMenuHandler : public Component {
 public:
  void Describe(Fields& fields) override {
    fields.Required("chandelierBG", m_chandelierBG);
    fields.Handler("StartGhostAppreance", this, &MainMenuHandler::StartGhostAppreance);
  }

  void StartGhostAppreance() { Landscape().SetAnimation(kGhostTrack, "Ghost 2", false); }

 private:
  static constexpr size_t kCobwebSlots = 5;  // The chandelier's first.
  static constexpr size_t kFaceInMoonSlot = 2;
  static constexpr size_t kWalkerSlot = 5;
  static constexpr size_t kGhostTrack = 2;

  // None when the rig is missing.
  static std::span<SkeletonSlot> SlotsOf(SkeletonAnimation& rig) {
    Skeleton* const skeleton = rig.GetSkeleton();
    return skeleton ? skeleton->Slots() : std::span<SkeletonSlot>();
  }

  SkeletonAnimation& Landscape() const { return *Ref(Owner().GetComponent<SkeletonAnimation>()); }

  void Start() override {
    if (const auto slots = SlotsOf(*m_chandelierBG); slots.size() >= kCobwebSlots) {
      for (SkeletonSlot& cobweb : slots.first(kCobwebSlots)) cobweb.attachment = nullptr;
    }
    m_chandelierBG->SetAnimation(0, "Chadelier", true);

    if (const auto slots = SlotsOf(Landscape()); slots.size() > kWalkerSlot) {
      slots[kFaceInMoonSlot].color.a = 0;
      slots[kWalkerSlot].attachment = nullptr;
    }
  }

  Ref<SkeletonAnimation> m_chandelierBG;
};

HM_COMPONENT(MainMenuHandler);

}  // namespace hm
