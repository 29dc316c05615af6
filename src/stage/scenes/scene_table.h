// What each illustrated scene does at its start and in each state, as data. IllustratedScene performs it. It
// needs nothing of the engine, so that tools can read it too.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

// One thing done to one object of the scene.
struct SceneStep {
  enum class Verb {
    Show,
    Hide,
    FadeIn,
    FadeOut,
    Move,          // starts its move tween
    Play,          // shows it and plays the names in turn; the last loops
    PlayOnce,      // the same, but the last holds its end
    SetAnimation,  // with the component's own loop flag
    Reset,
    SetSkin,
    LoopOnComplete,  // from now on, whenever one of its animations completes
    HearEvents,      // passes its animations' events to the script
  };

  Verb verb;
  std::string_view object;
  std::vector<std::string_view> names = {};  // animations, or a skin
  size_t track = 0;
};

using SceneSteps = std::vector<SceneStep>;

struct SceneState {
  int32_t number;
  SceneSteps steps;
  std::string galleryId = {};
  // Recorded instead by a template that is the scene's variant.
  std::string variantGalleryId = {};
};

struct SceneScript {
  std::string_view name;
  SceneSteps start = {};
  std::vector<SceneState> states = {};
  // A group picture enters the gallery only once all of these are shown.
  std::vector<std::string_view> group = {};
  // What the scene's own class performs outside any state.
  SceneSteps own = {};

  const SceneState* FindState(int32_t number) const;
};

std::span<const SceneScript> SceneScripts();

}  // namespace hm
