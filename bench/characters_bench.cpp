// A frame with three characters who talk, blink and gesture, up to their finished triangles. It should stay
// under 0.2 ms.

#include <benchmark/benchmark.h>

#include "driver/driver.h"
#include "engine/audio/lip_sync.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/scene/template.h"
#include "framework/assets/asset_service.h"
#include "stage/characters/vn_character_control.h"
#include "support/build_folder.h"
#include "support/temp_folder.h"
#include "support/tone.h"

namespace hm {
namespace {

void ThreeTalkingCharacters(benchmark::State& state) {
  const TempFolder data;
  Driver driver(
      {.app = {
           .dataFolder = data.Path(), .assetsFolder = BuildFolder() / "assets", .firstScene = "EmptyScene"}});
  driver.Frame();
  Engine& engine = driver.engine();
  engine.scene().Instantiate(
      *Template::Decode({"camera", "camera.xml", R"(<Object position="0 0 -10"><Camera/></Object>)"}));
  // Decoded once and shared by the three, so that the loop pays for playing the line and not for
  // reading it.
  const auto line =
      AudioClip::Decode({"line", "line.wav", ToneFile(0.2f, {0.1f, 0.8f, 0.4f, 0, 0.6f, 0.2f, 0.9f, 0})});

  // Plain pointers into the scene. They hold for the whole run because nothing here destroys a
  // character.
  std::vector<VNCharacterControl*> cast;
  for (const char* key : {"Isabella", "Ashton", "Hannah"}) {
    const auto source = Service::Get<AssetService>().LoadFromResource("CharacterTemplates", key);
    cast.push_back(engine.scene().Instantiate(*source)->GetComponent<VNCharacterControl>());
    cast.back()->Init(key, "Pose01", "Side01", "Emotion08Worried", 0, 1);
  }
  // A character that failed to load or to take its pose would make the frame look cheap, so the
  // first error ends the benchmark before anything is timed.
  if (const auto errors = driver.TakeErrors(); !errors.empty()) return state.SkipWithError(errors[0].c_str());

  for (auto _ : state) {
    for (VNCharacterControl* character : cast) {
      LipSync& lips = *character->Owner().GetComponent<LipSync>();
      // Whoever is still talking is left alone. Lips, arm and nod start together once a line has
      // ended, so some frames bear the cost of a start and the others only animate.
      if (lips.IsTalking()) continue;
      lips.Play(line);
      character->ChangeArm(engine.random().Value() < 0.5f ? "Pose03" : "Pose07", false);
      character->PlayAnimation("Nod", false);
    }
    engine.RunFrame(Driver::kFrame);
    benchmark::DoNotOptimize(engine.graphics().BuildList().Vertices().data());
  }
  // A snapshot of the list after the last frame, not an average over the run.
  state.counters["vertices"] = engine.graphics().BuildList().Vertices().size();
}
BENCHMARK(ThreeTalkingCharacters)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hm
