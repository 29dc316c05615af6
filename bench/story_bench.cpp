// What it costs to resume a long stage and to skip through many, in the real story scene.

#include <chrono>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "support/story_test.h"

namespace hm {
namespace {

constexpr int kCommands = 2000;
constexpr int kFirstStage = 6;

// Two people talking, with gestures, conditions and a change of room now and then. The last command is a
// line.
std::string LongScript() {
  std::string script;
  for (const char* key : {"Isabella", "Ashton"}) {
    script += fmt::format(
        "charadd armpose='Pose01' animation='Side01' emotion='Emotion00Default' size='50' direction='1' : "
        "{}\n",
        key);
  }
  for (int count = 2; count < kCommands; count += 9) {
    script += count % 450 == 2 ? "bgchange variable1='0' size='1' : MansionHall\n" : "none\n";
    script += R"(setvariable : trust+1
        condition : trust>3&doubt=0
        charemote name='Isabella' : Emotion08Worried
        conditionend
        charchangearm name='Ashton' : Pose03
        say name='Isabella' variable1='Isabella/Isabella_Emotion08Worried' vntext='Then [i] who [/i] has been lighting the candles?'
        say name='Ashton' variable1='Ashton/Ashton_Emotion00Default' vntext='Nobody. It has stood under water for sixty years.'
        say name='None' vntext='Somewhere above us a clock, which had no business to be going, struck the quarter.'
    )";
  }
  return script;
}

class LongStory : public StoryTest {
 public:
  LongStory() {
    Stage(1, "say name='None' vntext='start'", kFirstStage);
    for (int stage = kFirstStage; stage <= kFirstStage + 11; ++stage) Stage(stage, LongScript(), stage + 1);
    Boot();
    SetPref("SkipText", 1);
  }
  // Its lines have no voices.
  ~LongStory() override { TakeErrors(); }

  // The time of the one frame that reads the script and replays it to its last line.
  double Resume() {
    NewGame();
    const Json position{{"currentIndexValue", kCommands}, {"currentChapter", kFirstStage}};
    return Timed([&] { story().FromDict(DictionaryExtended(position)); }) + Timed([&] { driver().Frame(); });
  }

  // The time of the frame in which an instant skip passes eleven stages.
  double Skip() {
    NewGame();
    story().InstantSkip();
    double longest = 0;
    while (story().isInSkipStates()) longest = std::max(longest, Timed([&] { driver().Frame(); }));
    return longest;
  }

 private:
  static double Timed(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  void TestBody() override {}
};

void Measure(benchmark::State& state, double (LongStory::*run)()) {
  LongStory story;
  for (auto _ : state) state.SetIterationTime((story.*run)());
}

BENCHMARK_CAPTURE(Measure, ReplayOf2000Commands, &LongStory::Resume)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Measure, InstantSkipOf11Stages, &LongStory::Skip)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hm
