// A story of 256 stages and 60,000 lines, all read, with 90 slots in use, against a small one on an empty
// data folder: the processor time of a start up to the title, and of a line.

#include <benchmark/benchmark.h>

#include "meters.h"
#include "staged_story.h"

namespace hm {
namespace {

constexpr int kStages = 256, kLinesEach = 235, kSlots = 90;

class SizedStory : public StagedStory {
 public:
  explicit SizedStory(bool fullSize) {
    std::string script;
    for (int line = 0; line < kLinesEach; ++line) script += kSpokenLine;
    for (int stage = 2; fullSize && stage <= kStages; ++stage) Stage(stage, script, stage + 1);
    Begin(script);
    if (!fullSize) return;
    for (int stage = 1; stage <= kStages; ++stage) {
      for (int line = 1; line <= kLinesEach; ++line)
        GameUtility::GetGameData().setTextAsRead(std::to_string(stage), std::to_string(line));
    }
    for (int slot = 0; slot < kSlots; ++slot) {
      Save(slot);
      GameUtility::GetGameData().setSaveData(slot, "ChapterIsabella_1761912000");
    }
    GameUtility::GetGameStateManager().PersistData(GameStateManager::SaveDataType::ReadsData, 0);
    GameUtility::GetGameStateManager().Flush();
  }

  // With the frames in which it is typed, and its share of the auto-saves.
  double LineMs() {
    constexpr int kLines = 100;
    const double start = ThreadCpuMs();
    for (int line = 0; line < kLines; ++line) Next();
    return (ThreadCpuMs() - start) / kLines;
  }

  double StartMs() {
    Quit();
    const double start = ProcessCpuMs();
    Start();
    WaitUntil([&] { return HasControl("NewGameButton"); });
    return ProcessCpuMs() - start;
  }
};

void StorySize(benchmark::State& state) {
  for (auto _ : state) {
    SizedStory game(state.range(0));
    state.counters["line_ms"] = game.LineMs();
    state.counters["start_ms"] = std::min({game.StartMs(), game.StartMs(), game.StartMs()});
  }
}
BENCHMARK(StorySize)->ArgName("full")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace hm
