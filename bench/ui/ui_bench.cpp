// The UI's cost per frame on a screen of 500 elements with 100 labels (ui_bench_screen.cpp):
// everything the UI does on the CPU in a frame (the update before input, the pointer routing,
// the update before drawing, recording the draws) when nothing changes and when one label
// changes its text. Targets: under 1 ms and under 3 ms. Then, on a headless window, what a
// glyph never drawn before costs the atlas: one region upload, no whole upload.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/platform/window.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/text/text_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_draw_list.hpp"
#include "engine/ui/ui_system.hpp"
#include "ui_bench_screen.hpp"

namespace {

using quorvel::bench::BenchScreen;

struct Screen {
  Screen() {
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    platform->metrics.width = 720;
    platform->metrics.height = 1280;
    engine.setPlatform(std::move(platform));
    screen = quorvel::bench::buildBenchScreen(engine);
    for (int i = 0; i < 3; ++i) frame();  // layouts and glyphs settled
  }
  // One frame of the game loop, drawing left out: the step (with the UI's update and routing
  // before the components) and the update that comes before drawing.
  void frame() {
    engine.step(1.0 / 60.0);
    engine::ui::UiSystem::of(engine).update();
  }
  engine::ui::Canvas& canvas() { return *engine.findComponent<engine::ui::Canvas>(); }

  engine::Engine engine;
  BenchScreen screen;
};

void BM_FrameNothingChanges(benchmark::State& state) {
  Screen s;
  const auto rebuilds = s.canvas().drawList().rebuilds();
  for (auto _ : state) s.frame();
  state.counters["batch_rebuilds"] = double(s.canvas().drawList().rebuilds() - rebuilds);
  state.counters["batches"] = s.canvas().drawList().batchCount();
  state.SetLabel(std::to_string(s.screen.elements) + " elements, " +
                 std::to_string(s.screen.labels.size()) + " labels");
}
BENCHMARK(BM_FrameNothingChanges)->Unit(benchmark::kMillisecond);

void BM_FrameOneLabelChanges(benchmark::State& state) {
  Screen s;
  const auto rebuilds = s.canvas().drawList().rebuilds();
  int n = 0;
  for (auto _ : state) {
    // A new percentage in one of the rows on the screen each frame (the whole list is laid out
    // again and the batches made again); its glyphs are in the atlas already.
    s.screen.labels[size_t(n % 5)]->setText("Colouring " + std::to_string(n % 5 + 1) + " · " +
                                            std::to_string((n * 7) % 100) + "%");
    ++n;
    s.frame();
  }
  state.counters["batch_rebuilds"] =
      double(s.canvas().drawList().rebuilds() - rebuilds) / double(n);
  state.counters["batches"] = s.canvas().drawList().batchCount();
  state.SetLabel(std::to_string(s.screen.elements) + " elements, " +
                 std::to_string(s.screen.labels.size()) + " labels");
}
BENCHMARK(BM_FrameOneLabelChanges)->Unit(benchmark::kMillisecond);

// A glyph never drawn before: what reaches the GPU.
void reportNewGlyphUpload() {
  auto window =
      engine::Window::open({.title = "bench_ui", .width = 720, .height = 1280, .headless = true});
  if (!window) return;
  {
    Screen s;
    engine::ui::UiSystem::of(s.engine).render(window->graphics());
    auto& atlas = engine::text::TextSystem::of(s.engine).atlas();
    const auto& page = *atlas.pages().front();
    const int whole = page.wholeUploads(), regions = page.regionUploads();
    const size_t glyphs = atlas.glyphCount();
    s.screen.labels[3]->setText("Colouring 4 · Ω");
    s.frame();
    engine::ui::UiSystem::of(s.engine).render(window->graphics());
    std::printf(
        "new glyph: %zu glyph added, %d region upload(s), %d whole upload(s) of the %dx%d atlas "
        "page\n",
        atlas.glyphCount() - glyphs, page.regionUploads() - regions, page.wholeUploads() - whole,
        atlas.pageSize(), atlas.pageSize());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  reportNewGlyphUpload();
  return 0;
}
