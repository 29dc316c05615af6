// The heaviest screen there is, a full backlog: opening it, and a frame in which nothing changes.

#include <benchmark/benchmark.h>

#include "driver/driver.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/ui/layout.h"
#include "story/ui/vn_backlog_text.h"
#include "support/build_folder.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

class FullBacklog {
 public:
  FullBacklog() { m_driver.Frame(); }

  // Needs a Close before the next Open: m_screen is overwritten, and the old screen would stay in
  // the scene.
  void Open() {
    Scene& scene = m_driver.engine().scene();
    m_screen = scene.Instantiate("Widgets/Screen");
    Object& rows = *scene.Instantiate("Widgets/ScrollView", m_screen->Find("Content"))->Find("Items");
    rows.AddComponent<ColumnLayout>();
    // As many rows as the backlog can hold. Each has the same text, with an italic word so that a
    // row has two styles to lay out.
    for (size_t i = 0; i < MAX_BACKLOG_LINES; ++i) {
      scene.Instantiate("Story/BacklogSpeech", &rows)
          ->GetComponent<VNBacklogSpeechScript>()
          ->Init({.text =
                      "You told me the house had stood empty for thirty years, Ashton. Then <i>who</i> has "
                      "been lighting the candles?",
                  .name = "Isabella"});
    }
  }
  void Close() { m_screen->Destroy(); }

  size_t Frame() {
    m_driver.engine().RunFrame(Driver::kFrame);
    return m_driver.engine().graphics().BuildList().Batches().size();
  }

 private:
  // Declared before the driver so that the folder outlasts it.
  TempFolder m_data;
  Driver m_driver{{.app = {.dataFolder = m_data.Path(),
                           .assetsFolder = BuildFolder() / "assets",
                           .firstScene = "EmptyScene"}}};
  Ref<Object> m_screen;
};

// The time covers closing too. The frame after Close lets the scene run without the screen, so
// that each Open starts from the same state.
void OpeningAFullBacklog(benchmark::State& state) {
  FullBacklog backlog;
  for (auto _ : state) {
    backlog.Open();
    backlog.Frame();
    backlog.Close();
    backlog.Frame();
  }
}
BENCHMARK(OpeningAFullBacklog)->Unit(benchmark::kMillisecond);

void AFullBacklogAtRest(benchmark::State& state) {
  FullBacklog backlog;
  backlog.Open();
  // The first frame has all the new rows to deal with. It is run before the loop, which then sees
  // only frames where nothing has changed.
  state.counters["batches"] = backlog.Frame();
  for (auto _ : state) benchmark::DoNotOptimize(backlog.Frame());
}
BENCHMARK(AFullBacklogAtRest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hm
