// One character on the stage: the root of a template in CharacterTemplates/. It moves, scales, faces, fades
// and talks; its VNCharacterSkeletonController does the acting. The story's presentation makes and removes
// it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace hm {

class LipSync;
class TweenFade;
class TweenMove;
class TweenScale;
class VNCharacterSkeletonController;
struct SkeletonEvent;

class VNCharacterControl : public Component {
 public:
  void Describe(Fields& fields) override;

  // Comes before every other call. A higher `count` stands further in front.
  void Init(const std::string& name, const std::string& armPose, const std::string& bodyPose,
            const std::string& emotionPose, int32_t overrideEye, int32_t count);

  void ChangeEmotion(const std::string& emotion);
  // It plays once, whatever `isLooping` says.
  void PlayAnimation(const std::string& animationName, bool isLooping);
  void ChangeArm(const std::string& armPose, bool isForced);
  void ChangePose(const std::string& bodyPose, bool isForced);
  void ChangeEye(int32_t eyetype);

  // 1 faces right and -1 left.
  void ChangeDirection(int32_t direction);
  // Both last 1 / `speed` seconds unless forced. Only a forced move uses `posY`.
  void Move(float speed, float posX, float posY, bool isForced);
  void Scale(float size, float speed, bool isForced);
  void Fade(bool isFadeIn);
  // After a fade, unless forced.
  void DestroyObject(bool isForced);

  // Moves the mouth to the voice clip, which the caller makes audible.
  void CharacterTalk(const std::string& voiceName, int32_t overrideMouthType);
  void StopTalking();

  // Plays the sound of an event named "sfx_SOUND".
  void CharacterEvent(const SkeletonEvent* e);

 private:
  void HandleNonRenderTexture();
  Vec2 Facing(float size) const { return {static_cast<float>(m_currentDirection) * size, size}; }

  Ref<Object> m_RenderTextureObject;
  Ref<VNCharacterSkeletonController> m_SkeletonController;
  Ref<LipSync> m_lipSyncController;
  Ref<TweenMove> m_MoveScript;
  Ref<TweenScale> m_ScaleScript;
  Ref<TweenFade> m_FadeScript;
  int32_t m_currentDirection = 1;
  std::string m_charName;
};

}  // namespace hm
