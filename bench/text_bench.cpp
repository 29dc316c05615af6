/*
 * Times the two halves of showing one line of dialogue, with the same text, style and width for
 * both. Laying out starts from an empty layout each time but keeps its fonts. Drawing reuses one
 * finished layout, made with the painter's own fonts, and begins the same list anew in each
 * iteration.
 */
#include <benchmark/benchmark.h>

#include "engine/render/draw_list.h"
#include "engine/text/text_painter.h"

namespace hm {
namespace {

constexpr TextStyle kDialogue{.size = 38, .lineSpacing = 1.42f};
constexpr float kBoxWidth = 1200;
constexpr std::string_view kLine =
    "You told me the house had stood empty for thirty years, Ashton. Then <i>who</i> has been lighting the "
    "candles, and why is the ninth stair still wet?";

void LayOutALine(benchmark::State& state) {
  Fonts fonts;
  for (auto _ : state) {
    TextLayout layout;
    layout.Set(fonts, kLine, kDialogue, kBoxWidth);
    benchmark::DoNotOptimize(layout);
  }
}
BENCHMARK(LayOutALine)->Unit(benchmark::kMicrosecond);

void DrawALine(benchmark::State& state) {
  TextPainter painter;
  TextLayout layout;
  layout.Set(painter.GetFonts(), kLine, kDialogue, kBoxWidth);
  DrawList list;
  for (auto _ : state) {
    list.Begin({1920, 1080});
    painter.Draw(list, layout, {.box = {{0, 0}, {kBoxWidth, 200}}});
  }
}
BENCHMARK(DrawALine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm
