// The game drawn in a real window, in both texture qualities: what its frames cost, how long the picture
// stands still for a decoding, and how much memory it takes. The peak is the process's, so run one at a time.

#include <thread>

#include <benchmark/benchmark.h>

#include "engine/render/graphics.h"
#include "engine/render/surface.h"
#include "meters.h"
#include "staged_story.h"
#include "support/minigame_bots.h"

namespace hm {
namespace {

constexpr double kFrameMs = 1000 * Driver::kFrame;
constexpr const char* kRooms[] = {"MansionLibrary", "MansionExterior", "InnParlour", "DrownedStreet",
                                  "Chapel"};
constexpr char kScene[] = "CGChapterOneIsabellaLooksUpSeesGhost";

std::string ChangeTo(std::string_view background) {
  return fmt::format("bgchange variable1='0' size='1' : {}{}", background, kSpokenLine);
}

// A base, so that it outlives the game.
struct OpenWindow {
  std::unique_ptr<Surface> surface = Surface::OpenWindow("The Hollowmere", DriverOptions{}.size);
};

class WindowedGame : OpenWindow, public StagedStory {
 public:
  explicit WindowedGame(benchmark::State& state) : m_figures(state.counters), m_low(state.range(0) == 0) {
    m_options.window = surface.get();
  }

  void Story() {
    std::string script = ChangeTo("MansionHall") + kThreeEnter + kSpokenLine + kSpokenLine + kSpokenLine;
    Begin(script + ChangeTo(kRooms[0]) + ChangeTo(kScene), m_low);
    Watch("enter", "DialogueBox");
    Watch("line", "DialogueBox");
    const Cost frame = FrameCost(90);
    m_figures["frame_cpu_ms"] = frame.cpuMs;
    m_figures["peak_MB"] = PeakMegabytes();

    Undrawn([&] { Wait(11); });
    AwaitPictures();
    Watch("auto_save", "DialogueBox");
    for (const char* button : {"SaveButton", "BacklogButton", "OptionsButton", "JournalButton",
                               "BranchTreeButton", "RelationshipButton"}) {
      Watch("popup", button);
      if (HasControl("YesButton")) Watch("popup", "YesButton");  // the warning of spoilers
      Undrawn([&] {
        Click("CloseButton");
        Wait(1);
      });
      AwaitPictures();
    }
    Watch("background", "DialogueBox");
    Watch("scene", "DialogueBox");
  }

  void StillScreen() {
    Begin("say name='None' vntext='It was dark.' : CH2S30", m_low);
    Click("OptionsButton");
    Wait(3);
    AwaitPictures();
    const double start = ProcessCpuMs();
    const uint64_t drawn = engine().graphics().FramesDrawn();
    for (int i = 0; i < 60; ++i) Paced([&] { RunFrame(); });
    m_figures["percent_of_a_core"] = 100 * (ProcessCpuMs() - start) / (60 * kFrameMs);
    m_figures["frames_drawn"] = engine().graphics().FramesDrawn() - drawn;
  }

  // Each stage shows another room, and the three anew.
  void StageChanges() {
    constexpr int kFirst = 6;
    for (int i = 0; i <= 200; ++i) {
      Stage(kFirst + i,
            fmt::format("{}bgchange variable1='0' size='1' : {}\nsay name='None' vntext='.' : CH2S30",
                        kThreeEnter, kRooms[i % std::size(kRooms)]),
            kFirst + i + 1);
    }
    Begin(kSpokenLine, m_low);
    for (int i = 0; i <= 200; ++i) {
      Undrawn([&] {
        Next();
        WaitUntil([&] { return story().CurrentChapter() == kFirst + i && story().CurrentState() == IDLE; });
      });
      AwaitPictures();
      if (i == 20 || i == 200) m_figures[fmt::format("peak_MB_after_{}", i)] = PeakMegabytes();
    }
  }

  void Title() {
    Boot();
    GameData::setLowQualityTexture(m_low);
    Start();
    Undrawn([&] {
      WaitUntil([&] { return HasControl("NewGameButton"); });
      Wait(2);
    });
    Rank("title", FrameCost(30));
  }

  // Every background and illustrated scene, as it opens.
  void Scenes() {
    constexpr std::string_view kFolder = "BGCGTemplates/";
    std::vector<std::string> names;
    std::string script = kSpokenLine;
    for (const std::string& name : Package::Open(BuildFolder() / "assets/resources")->Names()) {
      if (!name.starts_with(kFolder) || std::isdigit(name.back())) continue;  // the gallery's variants
      script += ChangeTo(names.emplace_back(name.substr(kFolder.size())));
    }
    Begin(script, m_low);
    for (const std::string& name : names) {
      Undrawn([&] {
        Next();
        Wait(2);
      });
      Rank(name, FrameCost(4));
    }
  }

  void Minigames() {
    for (int number = 1; number <= 8; ++number) {
      Begin(fmt::format("{}{}quicktime variable1='result' : QuickTimeEvent{}{}", kThreeEnter, kSpokenLine,
                        number, kSpokenLine),
            m_low);
      Undrawn([&] {
        Next();
        WaitUntil([&] { return OpenMinigame() == number; });
        Wait(1.5);
      });
      Rank(fmt::format("minigame {}", number), FrameCost(10));
    }
  }

 private:
  struct Cost {
    double cpuMs, realMs;
  };

  // Gets quickly through what is not measured.
  void Undrawn(const std::function<void()>& play) {
    engine().graphics().SetVisible(false);
    play();
    engine().graphics().SetVisible(true);
  }

  void AwaitPictures() {
    engine().graphics().BuildList();
    driver().Frame();
  }

  Cost FrameCost(int frames) {
    AwaitPictures();
    const Cost start{ProcessCpuMs(), RealMs()};
    for (int i = 0; i < frames; ++i) {
      engine().graphics().Invalidate();
      driver().Frame();
    }
    return {(ProcessCpuMs() - start.cpuMs) / frames, (RealMs() - start.realMs) / frames};
  }

  void Rank(std::string_view name, Cost cost) {
    fmt::print(stderr, "{:6.1f} ms of CPU, {:5.1f} ms a frame: {}\n", cost.cpuMs, cost.realMs, name);
    KeepMost("frame_cpu_ms", cost.cpuMs);
    KeepMost("frame_ms", cost.realMs);
  }

  // Unlike the driver's frame, it does not wait for the workers.
  void RunFrame() { engine().RunFrame(Driver::kFrame); }

  // The main thread's time, which includes its calls to GL. As in the window's loop, the rest of the frame's
  // time may show a picture that held the frame back.
  double Paced(const std::function<void()>& frame) {
    const auto due = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(kFrameMs);
    const double start = ThreadCpuMs();
    frame();
    const double cost = ThreadCpuMs() - start;
    engine().graphics().DrawOnceArrived(
        std::chrono::time_point_cast<std::chrono::steady_clock::duration>(due));
    std::this_thread::sleep_until(due);
    return cost;
  }

  // Taps a control and follows what comes of it in real time. A stall is a run of frames that are held back.
  void Watch(const std::string& event, std::string_view control) {
    WaitUntil([&] { return story().CurrentState() == IDLE && HasControl(control); });
    for (int i = 0; i < 15; ++i) Paced([&] { RunFrame(); });  // the quickest of readers
    const Vec2 place = driver().FindControl(control)->rect.Center();
    double stall = 0;
    for (int i = 0; i < 24; ++i) {
      const double start = RealMs();
      KeepMost(event + "_ms", Paced([&] {
                 i == 0 ? driver().Down(place) : i == 1 ? driver().Up() : RunFrame();
               }));
      stall = engine().graphics().IsStalled() ? stall + RealMs() - start : 0;
      KeepMost(event + "_stall_ms", stall);
    }
  }

  void KeepMost(const std::string& figure, double value) {
    m_figures[figure] = std::max(m_figures[figure].value, value);
  }

  benchmark::UserCounters& m_figures;
  bool m_low;
};

template <void (WindowedGame::*Play)()>
void Measure(benchmark::State& state) {
  for (auto _ : state) (WindowedGame(state).*Play)();
}

void InBothQualities(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("hd")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
}

BENCHMARK(Measure<&WindowedGame::Story>)->Name("Story")->Apply(InBothQualities);
BENCHMARK(Measure<&WindowedGame::StillScreen>)->Name("StillScreen")->Apply(InBothQualities);
BENCHMARK(Measure<&WindowedGame::StageChanges>)->Name("StageChanges")->Apply(InBothQualities);
BENCHMARK(Measure<&WindowedGame::Title>)->Name("Title")->Apply(InBothQualities);
BENCHMARK(Measure<&WindowedGame::Scenes>)->Name("Scenes")->Apply(InBothQualities);
BENCHMARK(Measure<&WindowedGame::Minigames>)->Name("Minigames")->Apply(InBothQualities);

}  // namespace
}  // namespace hm
