// A frame like the story's: a background, three moving rigs and a dialogue box whose line is being typed. The
// time is the engine's alone, up to the finished draw list. It should stay under 0.5 ms and 15 draw calls,
// and only one frame a minute may allocate: the one that saves the log.

#include <atomic>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "driver/driver.h"
#include "engine/io/asset.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "support/build_folder.h"
#include "support/temp_folder.h"

static std::atomic<size_t> s_allocations;

void* operator new(size_t bytes) {
  ++s_allocations;
  return std::malloc(bytes);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace hm {
namespace {

constexpr char kStage[] = R"(
<Object>
  <Camera/>
  <Object scale="0.33334"> <SpriteRenderer sortingOrder="-1"/> </Object>
  <Repeat as="who" over="Isabella, Ashton, Hannah">
    <Object name="${who}" scale="0.33334">
      <SkeletonAnimation rig="democharacterrig:${who}" animation="Nod" loop="true"/>
    </Object>
  </Repeat>
  <Object>
    <Canvas/>
    <Include template="Widgets/Panel">
      <Rect anchor="bottom" position="0 32" size="1560 232"/>
      <Object name="Line">
        <Rect margin="60 40"/>
        <Text size="38" align="top-left"
              text="You told me the house had stood empty for thirty years, Ashton. Then who has been lighting the candles?"/>
      </Object>
      <Object> <Rect anchor="top-left" position="200 40" size="280 64"/> <Image sprite="ui/ribbon"/>
        <Object> <Text text="Isabella" size="34" bold="true"/> </Object>
      </Object>
    </Include>
  </Object>
</Object>)";

void StoryFrame(benchmark::State& state) {
  const TempFolder data;
  Driver driver(
      {.app = {
           .dataFolder = data.Path(), .assetsFolder = BuildFolder() / "assets", .firstScene = "EmptyScene"}});
  driver.Frame();
  Engine& engine = driver.engine();
  const Object* stage = engine.scene().Instantiate(*Template::Decode({"stage", "stage.xml", kStage}));
  if (const auto errors = driver.TakeErrors(); !errors.empty()) return state.SkipWithError(errors[0].c_str());

  stage->GetComponentInChildren<SpriteRenderer>()->SetSprite(
      std::make_shared<Sprite>(Texture::FromBitmap(Bitmap({1920, 1080}, {16, 27, 43, 255}))));
  stage->Find("Isabella")->transform().SetLocalPosition({-2, 0, 0});
  stage->Find("Ashton")->transform().SetLocalPosition({2, 0, 0});
  Text& line = *stage->Find("Line")->GetComponent<Text>();

  size_t drawCalls = 0;
  const auto frame = [&] {
    line.SetVisibleCharacters(engine.clock().Frame() % line.CharacterCount());
    engine.RunFrame(Driver::kFrame);
    drawCalls = std::max(drawCalls, engine.graphics().BuildList().Batches().size());
  };
  for (int i = 0; i < 2 * line.CharacterCount(); ++i) frame();

  size_t allocatingFrames = 0;
  for (auto _ : state) {
    const size_t before = s_allocations;
    frame();
    allocatingFrames += s_allocations != before;
  }
  state.counters["draw calls"] = drawCalls;
  state.counters["allocating frames a minute"] =
      allocatingFrames * 60 / (state.iterations() * Driver::kFrame);
}
BENCHMARK(StoryFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hm
