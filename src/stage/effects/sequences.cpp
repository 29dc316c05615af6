/*
 * Plays lists in three ways: by queueing animations on a rig, by a routine that waits between
 * pictures, and by counting time in Update. Both picture players send their index through a setter
 * that ignores one out of range, so the first picture can be asked for without checking the list.
 */
#include "stage/effects/sequences.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"

namespace hm {

HM_COMPONENT(AnimationSequence);
HM_COMPONENT(FrameByFrameAnimation);
HM_COMPONENT(ImageSpriteFramesAnimation);

void AnimationSequence::Describe(Fields& fields) {
  fields.Required("animationNames", m_animationNames);
  fields("isLastAnimationLooping", m_isLastAnimationLooping);
  fields.Handler("Init", this, &AnimationSequence::Init);
}

void AnimationSequence::Init() {
  if (m_animationNames.empty()) return;
  auto& rig = Owner().GetOrAddComponent<SkeletonAnimation>();
  rig.SetAnimation(0, m_animationNames.front(), false);
  // The first animation is set on track 0 and the others queue behind it on the same track. Just
  // the last of these may loop, since one that loops earlier would hold up the rest.
  for (size_t i = 1; i < m_animationNames.size(); ++i) {
    rig.AddAnimation(0, m_animationNames[i], m_isLastAnimationLooping && i + 1 == m_animationNames.size());
  }
}

void FrameByFrameAnimation::Describe(Fields& fields) {
  fields.Required("frames", m_Frames);
  fields("secondsForNextFrame", m_SecondsForNextFrame);
  fields("spriteRenderer", m_SpriteRenderer);
  fields.Handler("UpdateFrame", this, &FrameByFrameAnimation::UpdateFrame);
}

void FrameByFrameAnimation::OnEnable() {
  if (!m_SpriteRenderer) m_SpriteRenderer = Owner().GetComponent<SpriteRenderer>();
  // Enabling again starts the round over from the first picture.
  RestartRoutine(m_showing, ShowFrames());
}

void FrameByFrameAnimation::UpdateFrame(int32_t frame) {
  // A refused index leaves m_CurrentFrame alone, so the round goes on from the picture shown.
  if (!m_SpriteRenderer || frame < 0 || frame >= std::ssize(m_Frames)) return;
  m_CurrentFrame = frame;
  m_SpriteRenderer->SetSprite(m_Frames[frame]);
}

Routine FrameByFrameAnimation::ShowFrames() {
  UpdateFrame(0);
  while (true) {
    co_await Seconds(m_SecondsForNextFrame);
    // The index is read after the wait, so a picture set through UpdateFrame meanwhile becomes the
    // place to go on from. Three pictures run 0, 1, 2, 0.
    UpdateFrame(m_CurrentFrame + 1 < std::ssize(m_Frames) ? m_CurrentFrame + 1 : 0);
  }
}

void ImageSpriteFramesAnimation::Describe(Fields& fields) {
  fields("imageComponent", m_ImageComponent);
  fields.Required("sprites", m_Sprites);
  fields("pingPong", m_PingPong);
  fields("animationSpeed", m_AnimationSpeed);
  fields("timeBeforeRepeat", m_TimeBeforeRepeat);
  fields.Handler("ChangeFrame", this, &ImageSpriteFramesAnimation::ChangeFrame);
}

void ImageSpriteFramesAnimation::CheckImageComponent() {
  if (!m_ImageComponent) m_ImageComponent = Owner().GetComponent<Image>();
}

void ImageSpriteFramesAnimation::ChangeFrame(int32_t frame) {
  CheckImageComponent();
  if (m_ImageComponent && frame >= 0 && frame < std::ssize(m_Sprites)) {
    m_ImageComponent->SetSprite(m_Sprites[frame]);
  }
}

void ImageSpriteFramesAnimation::OnEnable() {
  m_isCooldown = false;
  // A rest left running would set the index back to 0 in the middle of the new round.
  m_cooling.Stop();
  m_CurrentFrame = 0;
  ChangeFrame(0);
}

void ImageSpriteFramesAnimation::Update() {
  if (m_isCooldown) return;
  if (m_AnimationTime < 1) {
    m_AnimationTime += m_AnimationSpeed * DeltaTime();
    return;
  }
  m_AnimationTime = 0;
  Step();
  ChangeFrame(m_CurrentFrame);
}

void ImageSpriteFramesAnimation::Step() {
  // Turns forwards again at the first picture, and clears a direction left from before OnEnable.
  if (m_CurrentFrame <= 0) m_ToPingPong = false;
  if (m_CurrentFrame < std::ssize(m_Sprites) - 1) {
    m_CurrentFrame += m_ToPingPong ? -1 : 1;
  } else if (m_PingPong) {
    m_ToPingPong = !m_ToPingPong;
    // Stepping back at once avoids showing the last picture twice: three pictures run 0, 1, 2, 1,
    // 0. With one picture the index goes to -1 and back, and ChangeFrame ignores the -1.
    if (m_ToPingPong) --m_CurrentFrame;
  } else if (m_TimeBeforeRepeat > 0) {
    RestartRoutine(m_cooling, CoolDown());
  } else {
    m_CurrentFrame = 0;
  }
}

Routine ImageSpriteFramesAnimation::CoolDown() {
  // Update does nothing while this is set, so no step is taken during the rest.
  m_isCooldown = true;
  co_await Seconds(m_TimeBeforeRepeat);
  m_isCooldown = false;
  m_CurrentFrame = 0;
}

}  // namespace hm
