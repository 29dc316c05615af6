/*
 * Carries out what is asked of a whole picture: moving, scaling, changing state and sounding its
 * animation events. Move and Scale only set up a tween component on the same object and hand it
 * the end action. EnterState and RunAction end in virtual methods, so a scene's own class can
 * answer them.
 */
#include "stage/scenes/vn_background_control.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/scene/fields.h"
#include "media/sound/sound_service.h"
#include "media/tweens/tween_transform.h"
#include "stage/story_link.h"

namespace hm {

HM_COMPONENT(VNBackgroundControl);

void VNBackgroundControl::Init(std::string Name, float size) {
  m_bgName = std::move(Name);
  transform().SetLocalScale({size, size, 0});
}

void VNBackgroundControl::Move(Vec2 pos, float speed, KorvAction endAction, bool isForced) {
  TweenMove& move = Owner().GetOrAddComponent<TweenMove>();
  // A forced move switches the tween off first, so that a move still under way does not go on from
  // the new place; speed plays no part.
  if (isForced) {
    move.SetEnabled(false);
    transform().SetPosition(Vec3(pos, 0));
    return endAction({});
  }
  move.fromPosition = transform().Position();
  move.toPosition = Vec3(pos, 0);
  move.finishAction = std::move(endAction);
  move.DoMove(speed);
}

void VNBackgroundControl::Scale(float size, float speed, KorvAction endAction) {
  TweenScale& scale = Owner().GetOrAddComponent<TweenScale>();
  // A scaling that still runs would otherwise keep its own target.
  scale.SetEnabled(false);
  // Starts from the scale reached so far, so an interrupted scaling goes on without a jump.
  scale.fromScale = scale.objectScale();
  scale.toScale = Vec2(size);
  scale.scaleSpeed = speed;
  scale.finishAction = std::move(endAction);
  // Enabled last, once its values are all set.
  scale.SetEnabled(true);
}

void VNBackgroundControl::EnterState(int32_t state) {
  EnsureStarted();
  changeState(state);
}

void VNBackgroundControl::RunAction(int32_t number) {
  using Self = VNBackgroundControl;
  constexpr void (Self::* kActions[])() = {&Self::action_1, &Self::action_2, &Self::action_3,
                                           &Self::action_4, &Self::action_5, &Self::action_6,
                                           &Self::action_7, &Self::action_8, &Self::action_9};
  EnsureStarted();
  // Number 1 calls action_1 at index 0; 0 or 10 calls nothing.
  if (number >= 1 && number <= std::ssize(kActions)) (this->*kActions[number - 1])();
}

void VNBackgroundControl::HandleEvent(int32_t, const SkeletonEvent& e) {
  if (const auto& story = StoryLink::Current(); story && !story->IsInNormalMode()) return;
  const std::vector<std::string> parts = Split(e.name, '_');
  // "sfx_door_open" plays "door", the second part alone.
  if (parts.size() >= 2 && parts[0] == "sfx") Service::Get<SoundService>().PlayOneShot(parts[1]);
}

}  // namespace hm
