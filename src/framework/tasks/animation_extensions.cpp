#include "framework/tasks/animation_extensions.h"

#include "engine/scene/object.h"
#include "framework/tasks/task.h"

namespace hm::inline KorvBase::AnimationExtensions {
namespace {

std::span<Clip> ClipsOf(const AnimationRef& animation) {
  return animation ? animation->Clips() : std::span<Clip>();
}

Clip* FindClip(const AnimationRef& animation, std::string_view name) {
  return animation ? animation->Find(name) : nullptr;
}

}  // namespace

void Reverse(AnimationRef animation, std::string_view name) {
  JumpToEnd(animation);
  for (Clip& clip : ClipsOf(animation)) clip.speed = -1;
  if (animation) animation->Play(name);
}

void PlayWithSpeedup(AnimationRef animation, float speedMul, std::string_view name) {
  for (Clip& clip : ClipsOf(animation)) clip.speed = speedMul;
  if (animation && !animation->IsPlaying()) animation->Play(name);
}

void Reset(AnimationRef animation) {
  for (Clip& clip : ClipsOf(animation)) {
    clip.time = 0;
    clip.speed = 1;
  }
}

void JumpToEnd(AnimationRef animation) {
  for (Clip& clip : ClipsOf(animation)) clip.time = clip.Length();
}

void TryPlayClip(AnimationRef animation, std::string_view clipName) {
  if (FindClip(animation, clipName)) animation->Play(clipName);
}

void Loop(AnimationRef animation, std::string_view clipName) {
  if (Clip* const clip = FindClip(animation, clipName)) clip->wrapMode = WrapMode::Loop;
  TryPlayClip(animation, clipName);
}

Routine PlayTillEnd(AnimationRef animation, std::string clipName, bool starNow) {
  if (!animation || !animation->Owner().ActiveSelf()) co_return;
  if (starNow) {
    if (!animation->Find(clipName)) co_return;
    animation->Play(clipName);
  }
  while (animation && animation->IsPlaying()) co_await NextFrame();
}

Routine PlaySpeedupTillEnd(AnimationRef animation, std::string clipName, bool starNow, float speedUp) {
  if (starNow && animation && animation->Owner().ActiveSelf()) {
    for (Clip& clip : animation->Clips()) {
      if (clipName.empty() || clip.Name() == clipName) clip.speed = speedUp;
    }
  }
  co_await PlayTillEnd(animation, clipName, starNow);
}

RoutineHandle PlayAnimationToEnd(AnimationRef animation, std::string clipName, bool startNow,
                                 Component* host) {
  return Task::Create(host, PlayTillEnd(animation, std::move(clipName), startNow), true)->UntilDone();
}

RoutineHandle PlaySpeedUpAnimationToEnd(AnimationRef animation, std::string clipName, bool startNow,
                                        float speedUp, Component* host) {
  return Task::Create(host, PlaySpeedupTillEnd(animation, std::move(clipName), startNow, speedUp), true)
      ->UntilDone();
}

}  // namespace hm::inline KorvBase::AnimationExtensions
