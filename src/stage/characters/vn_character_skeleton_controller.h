// Poses one character's rig, on whose object it sits. Every frame it lays the face, the body's idle and the
// changes under way over one another; its routines only move the times and weights of those layers.
#pragma once

#include <memory>

#include "engine/animation/skeleton_data.h"
#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "stage/characters/emotions.h"
#include "stage/characters/mouth_smoother.h"

namespace hm {

class LipSync;
class SkeletonRenderer;
class VNCharacterControl;

class VNCharacterSkeletonController : public Component {
 public:
  void Init(const std::string& armPose, const std::string& bodyPose, const std::string& emotionPose,
            int32_t overrideEye, VNCharacterControl* controller, LipSync* lipSync);

  void ChangeEmotion(const std::string& emotion);
  // The face that it wears now, as the story names it.
  const std::string& Emotion() const { return m_currentEmotionPose; }
  void SetEmotionVariablesWithEmotion(std::string_view emotion);
  // An EyeType; None gives the eyes back to the emotion.
  void OverrideEyeType(int32_t type);

  // A loading change is taken up on the next frame, as a finishing one, which shows at once.
  void ChangeArm(const std::string& poseID, bool isLoading, bool isFinishLoading);
  void ChangePose(const std::string& poseID, bool isForced);
  void PlayOverrideAnimation(std::string_view anim);

  void OverrideMouthType(MouthType type) { overrideMouthType = type; }
  void OnLipSyncStatusChanged(bool isTalking);
  void updateTalkMouth(int index);
  void mouthIndexControlUpdate(int index);
  void MouthAnimChange(int idx);

  // Null, with a logged error, when the rig lacks it.
  const RigAnimation* GetSkeletonAnimation(std::string_view anim) const;
  static constexpr float getTimeForFrame30(int frame) { return static_cast<float>(frame) / 30 - 0.001f; }

  // A weight that rises, holds and falls within `duration`, however short that is.
  static Curve BlendCurve(float duration, float fadeIn, float fadeOut);

  void UpdateLayers();

  // Of the line being spoken. The mouth's shapes do not depend on it.
  MouthType overrideMouthType = MouthType::None;

 private:
  // An animation that a routine runs through. It is applied while `active`.
  struct Layer {
    const RigAnimation* animation = nullptr;
    bool active = false;
    float time = 0;
    float weight = 1;
    RoutineHandle routine;
  };

  void Animate() override { UpdateLayers(); }
  Skeleton* PosedSkeleton() const;
  void ApplyFace(Skeleton& skeleton);
  void ApplyBody(Skeleton& skeleton);
  void ApplyOverride(Skeleton& skeleton);

  const RigAnimation* EyeAnimation(EyeType type) const;
  void RestEyelids();
  Routine BlinkTask();

  Routine ChangeArmTask(float speed, bool stoppedOther, bool isFinishLoading);
  Routine ChangePoseTask(float speed, bool isForced);
  Routine OverrideAnimationTask(float speed);
  Routine RunThrough(Layer& layer, float speed, Curve weights);

  Ref<VNCharacterControl> m_controller;
  Ref<LipSync> m_lipSyncController;
  Ref<SkeletonRenderer> m_skeletonRenderer;
  std::shared_ptr<const SkeletonData> m_skeletonData;  // which all the animations below belong to

  std::string m_currentEmotionPose;
  EmotionVariables m_currentEmotionVariable;
  const RigAnimation* m_currentEmotionAnim = nullptr;

  const RigAnimation* m_currentBlinkAnim = nullptr;
  float m_blinkAnimationTime = 0;
  bool m_isBlinking = false;

  std::array<const RigAnimation*, kEyeAnimations.size()> m_eyeAnimations{};
  const RigAnimation* m_overrideEyeAnim = nullptr;

  std::array<const RigAnimation*, kMouthAnimations.size()> m_mouthAnimations{};
  const RigAnimation* m_currentMouthAnim = nullptr;
  int m_currentMouthIndex = 0;
  bool m_isTalking = false;
  MouthSmoother m_mouthSmoother;

  std::string m_currentBodyPose;
  const RigAnimation* m_currentIdleAnimation = nullptr;
  const RigAnimation* m_nextIdleAnimation = nullptr;  // takes over once the change covers the old one
  Layer m_poseChange;

  std::string m_previousArmPose, m_currentArmPose;
  std::optional<std::string> m_loadingToBeArmPose;
  const RigAnimation* m_prevArmAnim = nullptr;
  Layer m_armChange;

  Layer m_override;
  float m_overrideHeardUpTo = -1;
  SkeletonEvents m_events;
};

}  // namespace hm
