// The timed changes: body pose, arm pose and one-off animations.
#include "engine/engine.h"
#include "framework/services/d.h"
#include "stage/characters/vn_character_skeleton_controller.h"

namespace hm {
namespace {

// Animation seconds played per real second, so an arm animation 0.4 long takes 0.8 s.
constexpr float kArmSpeed = 0.5f;
constexpr float kPoseFadeIn = 0.1f;
// The fade-out takes what is left after the first 0.5 s, up to 1.5 s. A change of 1.2 s fades over
// its last 0.7 s, and one of 3 s over its last 1.5 s.
constexpr float kPoseFadeOutNotBefore = 0.5f, kLongestPoseFadeOut = 1.5f;
constexpr float kOverrideFade = 0.15f;

}  // namespace

Curve VNCharacterSkeletonController::BlendCurve(float duration, float fadeIn, float fadeOut) {
  // Capping the rise keeps the key times in order and gives the clamp below a valid range. A
  // negative fadeOut, from a very short animation, puts the start of the fall at the very end.
  const float risen = std::min(fadeIn, duration);
  return Curve({{0, 0}, {risen, 1}, {std::clamp(duration - fadeOut, risen, duration), 1}, {duration, 0}});
}

// Leaves the layer at the end of its animation.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): the host owns the layer.
Routine VNCharacterSkeletonController::RunThrough(Layer& layer, float speed, Curve weights) {
  // The layer needs an animation before this runs, as its duration is read at once.
  const Clock& clock = engine().clock();
  const double start = clock.Time();
  const float duration = layer.animation->duration;
  // Elapsed counts real seconds while layer.time counts animation seconds, so the weight curve
  // must span duration / speed.
  for (float elapsed = 0; speed * elapsed < duration; elapsed = static_cast<float>(clock.Time() - start)) {
    layer.time = speed * elapsed;
    layer.weight = Clamp01(weights.Evaluate(elapsed));
    // From here the transition has full weight and hides the old idle, so the swap underneath does
    // not show.
    if (&layer == &m_poseChange && elapsed >= kPoseFadeIn) m_currentIdleAnimation = m_nextIdleAnimation;
    co_await NextFrame();
  }
  // The last step may stop short of the end, so the time is set to it exactly. The weight stays as
  // last evaluated.
  layer.time = duration;
}

void VNCharacterSkeletonController::ChangePose(const std::string& poseID, bool isForced) {
  if (poseID == m_currentBodyPose) return;
  const RigAnimation* const transition = GetSkeletonAnimation(TransitionName(m_currentBodyPose, poseID));
  // Nothing has been changed yet, so a pose without a transition leaves the body and its name as
  // they were.
  if (!transition)
    return D::Error("Warning attempting to change pose but animation not found! poseID: " + poseID);

  // The routine is stopped first because it writes to this layer through a reference and would go
  // on after the reset.
  m_override.routine.Stop();
  m_override = {};
  m_currentBodyPose = poseID;
  m_poseChange.animation = transition;
  m_nextIdleAnimation = GetSkeletonAnimation(IdleAnimationName(poseID));
  RestartRoutine(m_poseChange.routine, ChangePoseTask(1, isForced));
}

Routine VNCharacterSkeletonController::ChangePoseTask(float speed, bool isForced) {
  m_poseChange.active = true;
  // A forced change skips the run and shows the transition's last frame at full weight.
  if (isForced) {
    m_poseChange.weight = 1;
    m_poseChange.time = m_poseChange.animation->duration;
  } else {
    const float seconds = m_poseChange.animation->duration / speed;
    const float fadeOut = std::min(seconds - kPoseFadeOutNotBefore, kLongestPoseFadeOut);
    co_await RunThrough(m_poseChange, speed, BlendCurve(seconds, kPoseFadeIn, fadeOut));
  }
  // Needed for a forced change, and for a transition too short for RunThrough to reach the swap.
  m_currentIdleAnimation = m_nextIdleAnimation;
  // The layer stays active for one more frame, so that its end pose can be applied.
  co_await NextFrame();
  m_poseChange.active = false;
}

void VNCharacterSkeletonController::ChangeArm(const std::string& poseID, bool isLoading,
                                              bool isFinishLoading) {
  // A forced pose that is still waiting must not undo a change that was asked for after it.
  m_loadingToBeArmPose = isLoading ? std::optional(poseID) : std::nullopt;
  // A loading request is only noted above. Any other call has cleared that note by now, even if
  // the arm already has the pose.
  if (isLoading || poseID == m_currentArmPose) return;
  m_previousArmPose = std::exchange(m_currentArmPose, poseID);
  // Running() is read as an argument, before the restart replaces the routine it asks about.
  RestartRoutine(m_armChange.routine,
                 ChangeArmTask(kArmSpeed, m_armChange.routine.Running(), isFinishLoading));
}

Routine VNCharacterSkeletonController::ChangeArmTask(float speed, bool stoppedOther, bool isFinishLoading) {
  m_armChange.active = true;
  // Both animations still belong to the interrupted change here. It is put at its end for one
  // frame, so the new change starts from a finished pose; a finishing load skips this to show at
  // once.
  if (stoppedOther && !isFinishLoading && m_prevArmAnim && m_armChange.animation) {
    m_armChange.time = m_armChange.animation->duration;
    co_await NextFrame();
  }
  m_prevArmAnim = GetSkeletonAnimation(ArmAnimationName(m_previousArmPose));
  m_armChange.animation = GetSkeletonAnimation(ArmAnimationName(m_currentArmPose));
  if (m_prevArmAnim && m_armChange.animation) {
    if (!isFinishLoading) co_await RunThrough(m_armChange, speed, {});
    m_armChange.time = m_armChange.animation->duration;
    co_await NextFrame();
  } else {
    D::Error("Warning attempting to change arm but animation not found! poseID: " + m_currentArmPose);
    // Taking the old name back lets a later request for the same pose through the equality check
    // in ChangeArm.
    if (!m_armChange.animation) m_currentArmPose = m_previousArmPose;
  }
  m_armChange.active = false;
}

void VNCharacterSkeletonController::PlayOverrideAnimation(std::string_view anim) {
  m_override.animation = GetSkeletonAnimation(anim);
  if (!m_override.animation) {
    return D::Error(
        fmt::format("Warning attempting to change pose but animation not found! animation: {}", anim));
  }
  RestartRoutine(m_override.routine, OverrideAnimationTask(1));
}

Routine VNCharacterSkeletonController::OverrideAnimationTask(float speed) {
  m_override.active = true;
  // A value before time 0 keeps the mark of an earlier run from carrying over into this one.
  m_overrideHeardUpTo = -1;
  const float seconds = m_override.animation->duration / speed;
  // An animation of 0.2 s rises for 0.15 s and falls for 0.05 s; one of 1 s starts to fall at 0.85
  // s.
  const float fadeOut = std::min(seconds - kOverrideFade, kOverrideFade);
  co_await RunThrough(m_override, speed, BlendCurve(seconds, kOverrideFade, fadeOut));
  m_override.weight = 0;  // one more frame, for its last events
  co_await NextFrame();
  m_override.active = false;
}

}  // namespace hm
