/*
 * Carries out table steps on a scene's objects. changeState looks up the row's state, performs its
 * steps and then decides whether to record a gallery id. Perform finds the named object with Part
 * and turns the verb into a call on it or on its tween or rig. What has to wait, for the end of an
 * animation or an event of the rig, is connected to a signal.
 */
#include "stage/scenes/illustrated_scene.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/scene/object.h"
#include "media/tweens/tween_fade.h"
#include "media/tweens/tween_transform.h"
#include "state/game_utility.h"
#include "state/records/game_data.h"

namespace hm {
namespace {

using Verb = SceneStep::Verb;

Ref<SkeletonAnimation> RigOf(Object& part) { return part.GetComponent<SkeletonAnimation>(); }

void Play(Object& part, const SceneStep& step) {
  part.SetActive(true);
  for (size_t i = 0; i < step.names.size(); ++i) {
    // Only the last name under Play loops: Scene0101Initial runs once and Scene0102Idle repeats
    // after it. Under PlayOnce none does.
    const bool loop = step.verb == Verb::Play && i + 1 == step.names.size();
    i == 0 ? RigOf(part)->SetAnimation(0, step.names[i], loop)
           : RigOf(part)->AddAnimation(0, step.names[i], loop);
  }
}

void Fade(Object& part, bool out) {
  const Ref fade(part.GetComponent<TweenFade>());
  fade->isInverse = out;
  fade->SetEnabled(true);
}

Object* FindBelow(const Object& object, std::string_view name) {
  // A child at this level wins over one of the same name deeper down; among the branches, the
  // first match in order is taken.
  if (Object* const child = object.Find(name)) return child;
  for (const auto& child : object.Children()) {
    if (Object* const found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void IllustratedScene::changeState(int32_t number) {
  m_state = number;
  const SceneState* const state = m_script.FindState(number);
  if (!state) return;
  // The steps come before the gallery check, because they are what makes a group's members active.
  Perform(state->steps);

  const std::string_view id = GalleryId(*state);
  const auto isShown = [this](std::string_view member) { return Part(member).ActiveSelf(); };
  // Without a group all_of is true, and the id is recorded at once. With one, it waits until every
  // member is active, whichever states brought them in.
  if (id.empty() || !std::ranges::all_of(m_script.group, isShown)) return;
  if (GameData& data = GameUtility::GetGameData(); !data.isGalleryUnlocked(id)) data.setGalleryUnlocked(id);
}

Object& IllustratedScene::Part(std::string_view name) const {
  Object* const part = FindBelow(Owner(), name);
  // Throwing here lets callers use the reference without a test for null.
  if (!part) throw std::runtime_error(fmt::format("The scene {} has no object {}", m_script.name, name));
  return *part;
}

void IllustratedScene::Perform(const SceneSteps& steps) {
  for (const SceneStep& step : steps) Perform(step);
}

void IllustratedScene::Perform(const SceneStep& step) {
  Object& part = Part(step.object);
  switch (step.verb) {
    case Verb::Show:
    case Verb::Hide:
      return part.SetActive(step.verb == Verb::Show);
    case Verb::FadeIn:
    case Verb::FadeOut:
      return Fade(part, step.verb == Verb::FadeOut);
    case Verb::Move:
      // The ends of the move are not set here; they have to be in the tween already.
      return Ref(part.GetComponent<TweenMove>())->SetEnabled(true);
    case Verb::Play:
    case Verb::PlayOnce:
      return Play(part, step);
    case Verb::SetAnimation:
      return RigOf(part)->SetAnimationName(step.names.front());
    case Verb::Reset:
      return RigOf(part)->Reset();
    case Verb::SetSkin:
      return RigOf(part)->SetSkin(std::string(step.names.front()));
    case Verb::LoopOnComplete:
      return LoopOnComplete(step);
    case Verb::HearEvents:
      return RigOf(part)->onEvent.Connect(
          this, [this](int32_t track, const SkeletonEvent& e) { HandleEvent(track, e); });
  }
}

void IllustratedScene::LoopOnComplete(const SceneStep& step) {
  // The step's address is its key, so a state entered twice, such as state 1 of
  // CGGhostLookingDown, connects its loop once.
  if (!m_subscribed.insert(&step).second) return;
  const Ref<SkeletonAnimation> rig = RigOf(Part(step.object));
  // The handler keeps a reference to the step, so the step must live as long as the connection.
  // Steps in the static table do.
  rig->onComplete.Connect(this, [rig, &step](int32_t) {
    // Setting the loop again, at the end of its own lap or another track's, would make it jump.
    if (rig->AnimationName(step.track) != step.names.front())
      rig->SetAnimation(step.track, step.names.front(), true);
  });
}

}  // namespace hm
