// A frame of the real story scene: a background, three characters, the dialogue box with a portrait and the
// side bar. The time is the engine's alone, up to the finished draw list. It should stay under 0.5 ms and 15
// draw calls, and only one frame a minute may allocate: the one that saves the log.

#include <atomic>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "staged_story.h"

static std::atomic<size_t> s_allocations;

void* operator new(size_t bytes) {
  ++s_allocations;
  return std::malloc(bytes);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace hm {
namespace {

void StoryFrame(benchmark::State& state) {
  StagedStory game;
  game.Begin(std::string(kThreeEnter) + kSpokenLine);
  Engine& engine = game.engine();
  size_t drawCalls = 0;
  const auto frame = [&] {
    engine.RunFrame(Driver::kFrame);
    drawCalls = std::max(drawCalls, engine.graphics().BuildList().Batches().size());
  };
  for (int i = 0; i < 20 / Driver::kFrame; ++i) frame();

  size_t allocatingFrames = 0;
  for (auto _ : state) {
    const size_t before = s_allocations;
    frame();
    allocatingFrames += s_allocations != before;
  }
  state.counters["draw_calls"] = drawCalls;
  state.counters["allocating_frames_a_minute"] =
      allocatingFrames * 60 / (state.iterations() * Driver::kFrame);
}
BENCHMARK(StoryFrame)->Iterations(9000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hm
