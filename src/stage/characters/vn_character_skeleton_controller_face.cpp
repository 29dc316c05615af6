// Emotion, eyes, blinking and the talking mouth.
#include "engine/audio/lip_sync.h"
#include "engine/engine.h"
#include "framework/services/d.h"
#include "stage/characters/vn_character_skeleton_controller.h"

namespace hm {
namespace {

// The frame of a blink animation, at 30 a second, on which the eyes are shut.
constexpr int kClosedFrame = 3;
constexpr float kShortestStare = 2.55f, kLongestStare = 5;
constexpr float kEyesShutSeconds = 0.1f;

// Indexes 0 to 3 are talking mouths, and 0 also stands for silence.
constexpr int kTalkingMouths = 4;
// A silence this late and this near the end of a line is its end, and the emotion gets its mouth back.
constexpr float kLateShare = 0.8f, kNearSeconds = 0.4f;

// A small blink rests half closed.
int RestingFrame(BlinkType blink) { return blink == BlinkType::Small ? 1 : 0; }

}  // namespace

void VNCharacterSkeletonController::ChangeEmotion(const std::string& emotion) {
  if (emotion == m_currentEmotionPose) return;
  // The name is stored even if the rig lacks the animation, so repeated requests for it return
  // early and the error is logged once. The emotion's variables are still looked up.
  m_currentEmotionPose = emotion;
  m_currentEmotionAnim = GetSkeletonAnimation(emotion);
  SetEmotionVariablesWithEmotion(emotion);
  if (!m_currentEmotionAnim) {
    D::Error("Warning attempting to change emotion but animation not found! emotion: " + emotion);
  }
}

void VNCharacterSkeletonController::SetEmotionVariablesWithEmotion(std::string_view emotion) {
  const EmotionVariables* const row = FindEmotion(emotion);
  if (!row) {
    // An unknown emotion keeps the variables of the one before.
    return D::Error(fmt::format(
        "Trying to Get Blink Animation of Emotion that does not exist in the dict. emotion: {}", emotion));
  }
  m_currentEmotionVariable = *row;
  // In the middle of a blink the lids belong to BlinkTask, which brings them to the new rest
  // itself.
  if (!m_isBlinking) RestEyelids();
}

void VNCharacterSkeletonController::OverrideEyeType(int32_t type) {
  // The upper bound is inclusive because type n is held in slot n - 1. A type out of range leaves
  // the present override alone.
  if (type >= 0 && type <= std::ssize(m_eyeAnimations))
    m_overrideEyeAnim = EyeAnimation(static_cast<EyeType>(type));
}

const RigAnimation* VNCharacterSkeletonController::EyeAnimation(EyeType type) const {
  // None has no slot, so it must be caught before the subtraction.
  return type == EyeType::None ? nullptr : m_eyeAnimations[static_cast<size_t>(type) - 1];
}

void VNCharacterSkeletonController::RestEyelids() {
  // Frame 0 gives -0.001, which is raised to 0; frame 1 gives about 0.032.
  m_blinkAnimationTime = std::max(getTimeForFrame30(RestingFrame(m_currentEmotionVariable.blink)), 0.0f);
}

Routine VNCharacterSkeletonController::BlinkTask() {
  const BlinkType& blink = m_currentEmotionVariable.blink;  // may change in the middle of a blink
  while (true) {
    m_isBlinking = false;
    RestEyelids();
    co_await Seconds(engine().random().Range(kShortestStare, kLongestStare));
    // The routine keeps waiting instead of ending, so that blinking resumes once an emotion that
    // blinks is set.
    if (blink == BlinkType::None) continue;

    m_isBlinking = true;
    // A blink from open eyes closes through frames 1, 2 and 3; a small one through 2 and 3.
    for (int frame = RestingFrame(blink) + 1; frame <= kClosedFrame; ++frame) {
      m_blinkAnimationTime = getTimeForFrame30(frame);
      co_await FixedStep();
    }
    co_await Seconds(kEyesShutSeconds);
    // The resting frame is read anew at each step, so the lids open to the rest of the emotion
    // worn by then. If that one does not blink, the loop ends and RestEyelids sets them at once.
    for (int frame = kClosedFrame; blink != BlinkType::None && frame >= RestingFrame(blink); --frame) {
      m_blinkAnimationTime = getTimeForFrame30(frame);
      co_await FixedStep();
    }
  }
}

void VNCharacterSkeletonController::OnLipSyncStatusChanged(bool isTalking) {
  m_isTalking = isTalking;
  // A new smoother keeps the state of one line out of the next.
  m_mouthSmoother = {};
}

void VNCharacterSkeletonController::updateTalkMouth(int index) {
  // The index is stored before either test, so one beyond the talking mouths changes no shape but
  // still counts as the last one seen.
  if (std::exchange(m_currentMouthIndex, index) == index || index >= kTalkingMouths) return;
  MouthAnimChange(index);
  if (index != 0 || !m_lipSyncController) return;
  const float played = m_lipSyncController->Time(), length = m_lipSyncController->ClipLength();
  // Both conditions must hold: a 10 s line gives the mouth back after 9.6 s, a 1 s line after 0.8
  // s. Null replaces the silent mouth that was set just above.
  if (played > kLateShare * length && length - played < kNearSeconds) m_currentMouthAnim = nullptr;
}

void VNCharacterSkeletonController::mouthIndexControlUpdate(int index) {
  updateTalkMouth(m_mouthSmoother.Next(m_currentMouthIndex, index, DeltaTime()));
}

void VNCharacterSkeletonController::MouthAnimChange(int idx) {
  // The bound is the whole table, not kTalkingMouths. An index outside it keeps the current mouth.
  if (idx >= 0 && idx < std::ssize(m_mouthAnimations)) m_currentMouthAnim = m_mouthAnimations[idx];
}

}  // namespace hm
