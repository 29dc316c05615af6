// Setting up, and the layers of a frame.
#include "stage/characters/vn_character_skeleton_controller.h"

#include <cmath>

#include "engine/animation/skeleton_renderer.h"
#include "engine/audio/lip_sync.h"
#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "framework/services/d.h"
#include "stage/characters/vn_character_control.h"

namespace hm {
namespace {

// Poses a character's rig afresh each frame by applying animations in layers. Init looks the
// animations up by name and keeps the pointers, and UpdateLayers then applies face, body and
// override in that order before it computes the world transform. The changes of arm and pose and
// the override each carry their own time, which the layers only read here. A missing animation is
// reported once at its lookup and its layer is then left out, so an incomplete rig still shows.
constexpr float kBlinkLead = 0.01f;  // carries a blink frame's time just past its key
// The mouth animations are used as still shapes, sampled at this fixed time.
constexpr float kMouthTime = 0.1f;

// Takes null, so callers need not check a lookup that failed. The same time is passed as both ends
// of the span, since these layers collect no events; only ApplyOverride passes a real span.
void Show(const RigAnimation* animation, Skeleton& skeleton, float time, bool loop, float weight = 1) {
  if (animation) animation->Apply(skeleton, time, time, loop, weight);
}

}  // namespace

HM_COMPONENT(VNCharacterSkeletonController);

void VNCharacterSkeletonController::Init(const std::string& armPose, const std::string& bodyPose,
                                         const std::string& emotionPose, int32_t overrideEye,
                                         VNCharacterControl* controller, LipSync* lipSync) {
  m_skeletonRenderer = Owner().GetComponent<SkeletonRenderer>();
  if (m_skeletonRenderer && m_skeletonRenderer->Rig()) m_skeletonData = m_skeletonRenderer->Rig()->data;
  m_controller = controller;
  m_lipSyncController = lipSync;
  if (lipSync)
    lipSync->talkStatusChanged.Connect(this, [this](bool talking) { OnLipSyncStatusChanged(talking); });
  m_currentBodyPose = bodyPose;
  m_currentArmPose = armPose;
  m_currentEmotionPose = emotionPose;

  const auto find = [this](std::string_view name) { return GetSkeletonAnimation(name); };
  m_currentIdleAnimation = find(IdleAnimationName(bodyPose));
  m_armChange.animation = find(ArmAnimationName(armPose));
  m_currentEmotionAnim = find(emotionPose);
  m_currentBlinkAnim = find(kBlinkAnimation);
  // The animations land at the same indices as their names, so the order of the name arrays
  // decides which shape an index shows.
  std::transform(kEyeAnimations.begin(), kEyeAnimations.end(), m_eyeAnimations.begin(), find);
  std::transform(kMouthAnimations.begin(), kMouthAnimations.end(), m_mouthAnimations.begin(), find);
  SetEmotionVariablesWithEmotion(emotionPose);
  OverrideEyeType(overrideEye);
  StartRoutine(BlinkTask());

  // The arm layer is applied only during a change, so the opening arm pose is set once here, at
  // the last frame of its fade-in, where the arm has settled.
  if (Skeleton* const skeleton = PosedSkeleton(); skeleton && m_armChange.animation) {
    Show(m_armChange.animation, *skeleton, m_armChange.animation->duration, false);
  }
  UpdateLayers();
}

const RigAnimation* VNCharacterSkeletonController::GetSkeletonAnimation(std::string_view anim) const {
  const RigAnimation* const animation = m_skeletonData ? m_skeletonData->FindAnimation(anim) : nullptr;
  if (!animation) {
    D::Error(
        fmt::format("Warning: Attemption to find animation that does not exist. Animation Name: {}", anim));
  }
  return animation;
}

void VNCharacterSkeletonController::UpdateLayers() {
  // The waiting pose is taken out before ChangeArm runs, so a request that ChangeArm stores anew
  // is not wiped. This comes before the skeleton check and so happens even when there is nothing
  // to pose.
  if (const auto waiting = std::exchange(m_loadingToBeArmPose, {})) ChangeArm(*waiting, false, true);
  Skeleton* const skeleton = PosedSkeleton();
  if (!skeleton) return;
  ApplyFace(*skeleton);
  ApplyBody(*skeleton);
  ApplyOverride(*skeleton);
  // The world transform is computed last, from the pose that all the layers have left.
  skeleton->Update(DeltaTime());
  skeleton->UpdateWorldTransform();
}

// Null too when the renderer has since been given another rig, which our animations do not fit.
Skeleton* VNCharacterSkeletonController::PosedSkeleton() const {
  Skeleton* const skeleton = m_skeletonRenderer ? m_skeletonRenderer->GetSkeleton() : nullptr;
  return skeleton && &skeleton->Data() == m_skeletonData.get() ? skeleton : nullptr;
}

void VNCharacterSkeletonController::ApplyFace(Skeleton& skeleton) {
  Show(m_currentEmotionAnim, skeleton, DeltaTime(), true);
  if (m_currentEmotionVariable.blink != BlinkType::None) {
    Show(m_currentBlinkAnim, skeleton, m_blinkAnimationTime + kBlinkLead, true);
  }
  // The mouth layer is applied only while talking; otherwise the mouth is left to the other
  // layers. The shape is updated from the lip-sync index just before it is shown.
  if (m_isTalking && m_lipSyncController) {
    updateTalkMouth(m_lipSyncController->MouthIndex());
    Show(m_currentMouthAnim, skeleton, kMouthTime, false);
  }
  // An override of the eyes wins over the eyes of the emotion.
  Show(m_overrideEyeAnim ? m_overrideEyeAnim : EyeAnimation(m_currentEmotionVariable.eye), skeleton, 0, true);
}

void VNCharacterSkeletonController::ApplyBody(Skeleton& skeleton) {
  // The idle follows the engine's clock and not a timer of its own: at 10 seconds, an idle of 4
  // seconds shows its second 2. A duration of zero is held at 0, because fmod by zero gives no
  // number.
  if (const RigAnimation* const idle = m_currentIdleAnimation) {
    // Wrapped while still a double: after hours of play a float clock would stutter.
    const double time = idle->duration > 0 ? std::fmod(engine().clock().Time(), idle->duration) : 0;
    Show(idle, skeleton, static_cast<float>(time), true);
  }
  if (m_poseChange.active)
    Show(m_poseChange.animation, skeleton, m_poseChange.time, false, m_poseChange.weight);
  // The old arm's fade-in runs backwards while the new one runs forwards: 0.2 seconds into the
  // change, an old animation of 0.5 seconds is shown at 0.3 and the new one at 0.2.
  if (m_armChange.active && m_prevArmAnim && m_armChange.animation) {
    Show(m_prevArmAnim, skeleton, m_prevArmAnim->duration - m_armChange.time, false);
    Show(m_armChange.animation, skeleton, m_armChange.time, false);
  }
}

void VNCharacterSkeletonController::ApplyOverride(Skeleton& skeleton) {
  if (!m_override.active || !m_override.animation) return;
  // The list is a reused buffer, so the events of the last frame must go first or their sounds
  // would play again.
  m_events.clear();
  // The exchange hands over the time reached last frame and stores the present one. If they are
  // 0.30 and 0.35, this call covers that span and the next begins at 0.35, so successive spans
  // join without a gap.
  m_override.animation->Apply(skeleton, std::exchange(m_overrideHeardUpTo, m_override.time), m_override.time,
                              false, m_override.weight, &m_events);
  for (const SkeletonEvent* event : m_events) {
    if (m_controller) m_controller->CharacterEvent(event);
  }
}

}  // namespace hm
