// Rewinding, reversing, speeding up and awaiting the clips of a ClipAnimation. Every operation does nothing
// when the component is missing, and an empty name is the default clip.
#pragma once

#include "engine/animation/clip_animation.h"

namespace hm::inline KorvBase::AnimationExtensions {

using AnimationRef = Ref<ClipAnimation>;

void Reverse(AnimationRef animation, std::string_view name = {});
void PlayWithSpeedup(AnimationRef animation, float speedMul, std::string_view name = {});
void Reset(AnimationRef animation);
void JumpToEnd(AnimationRef animation);
void TryPlayClip(AnimationRef animation, std::string_view clipName = {});
void Loop(AnimationRef animation, std::string_view clipName = {});

Routine PlayTillEnd(AnimationRef animation, std::string clipName, bool starNow);
Routine PlaySpeedupTillEnd(AnimationRef animation, std::string clipName, bool starNow, float speedUp);

// Those routines as tasks on `host`, or on the TaskManager.
RoutineHandle PlayAnimationToEnd(AnimationRef animation, std::string clipName, bool startNow,
                                 Component* host = nullptr);
RoutineHandle PlaySpeedUpAnimationToEnd(AnimationRef animation, std::string clipName, bool startNow,
                                        float speedUp, Component* host = nullptr);

}  // namespace hm::inline KorvBase::AnimationExtensions
