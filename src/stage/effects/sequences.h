// Effects that play a list of pictures or animations on their object. Templates set them up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace hm {

class Image;
class Sprite;
class SpriteRenderer;

// Plays animations of its object's rig, one after another.
class AnimationSequence : public Component {
 public:
  void Describe(Fields& fields) override;
  void Init();

 private:
  void Start() override { Init(); }

  std::vector<std::string> m_animationNames;
  bool m_isLastAnimationLooping = false;
};

// Shows pictures on a sprite renderer, round and round.
class FrameByFrameAnimation : public Component {
 public:
  void Describe(Fields& fields) override;
  void UpdateFrame(int32_t frame);

 private:
  void OnEnable() override;
  Routine ShowFrames();

  std::vector<std::shared_ptr<Sprite>> m_Frames;
  float m_SecondsForNextFrame = 0.1f;
  int32_t m_CurrentFrame = 0;
  Ref<SpriteRenderer> m_SpriteRenderer;
  RoutineHandle m_showing;
};

// Shows pictures on an interface image: to and fro, or round and round with a rest after each round.
class ImageSpriteFramesAnimation : public Component {
 public:
  void Describe(Fields& fields) override;
  void ChangeFrame(int32_t frame);
  void CheckImageComponent();

 private:
  void OnEnable() override;
  void Update() override;
  void Step();
  Routine CoolDown();

  Ref<Image> m_ImageComponent;
  std::vector<std::shared_ptr<Sprite>> m_Sprites;
  int32_t m_CurrentFrame = 0;
  bool m_PingPong = false;
  bool m_ToPingPong = false;  // Running backwards.
  bool m_isCooldown = false;
  float m_AnimationSpeed = 1;  // Steps a second.
  float m_AnimationTime = 0;
  float m_TimeBeforeRepeat = 0;
  RoutineHandle m_cooling;
};

}  // namespace hm
