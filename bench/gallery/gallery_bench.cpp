// The gallery's cost per frame on a phone-sized screen while its grid of 30 picture cards (the
// bundled pictures, loaded) scrolls up and down: everything the game does on the CPU in a frame
// (the step with the UI's update and routing, the components, and the update before drawing),
// first with drawing left out, then with the UI drawn into a headless window and shown (Mesa's
// llvmpipe rasterises on threads of its own, so the main thread's CPU time is the frame's cost
// to the game; pinned to one core it pays for the rasterising too). Target: under 4 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frame/screen_base.hpp"
#include "engine/platform/window.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/ui_system.hpp"
#include "io/storage.hpp"
#include "screens/select/scene_select.hpp"
#include "screens/select/screen_select.hpp"
#include "ui/image_load.hpp"

namespace {

namespace fs = std::filesystem;
using tavo::game::coloring::quorvel::screen::ScreenSelect;

constexpr int kCards = 30;
constexpr const char* kSamples[] = {"astronaut", "chelsea", "coffee", "rocket"};

struct Gallery {
  Gallery() {
    folder = fs::temp_directory_path() / ("quorvel_bench_gallery_" + std::to_string(getpid()));
    fs::create_directories(folder / "home");
    fs::create_directories(folder / "samples");
    // 30 pictures for the samples collection, the bundled four over and over.
    for (int i = 0; i < kCards; ++i)
      fs::copy_file(std::string(QUORVEL_SAMPLES_FOLDER) + "/" + kSamples[i % 4] + "_640.jpg",
                    folder / "samples" / ("sample" + std::to_string(100 + i) + "_640.jpg"));
    setenv("QUORVEL_HOME", (folder / "home").c_str(), 1);
    setenv("QUORVEL_SAMPLES_FOLDER", (folder / "samples").c_str(), 1);
    setenv("QUORVEL_PHOTO_API_BASE", "http://127.0.0.1:9", 1);  // offline: the samples open
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    platform->metrics.width = 720;
    platform->metrics.height = 1280;
    engine.setPlatform(std::move(platform));
    tavo::base::io::Storage::Get().init({"preview"}, {"save"});
    engine.registerScene(tavo::game::coloring::quorvel::screen::kSceneSelect,
                         tavo::game::coloring::quorvel::screen::buildSceneSelect);
    tavo::base::app::openScreen(engine, std::make_shared<tavo::base::app::Intent>(
                                            tavo::base::app::ScreenClass::of<ScreenSelect>()));
    frame();
    frame();
    screen = ScreenSelect::shown(engine);
    screen->PER_PEGE = kCards;  // one page of all 30
    for (int i = 0; i < 3000 && !loaded(); ++i) frame();
  }
  ~Gallery() { fs::remove_all(folder); }

  bool loaded() const {
    if (screen->GetCountCards() != kCards) return false;
    int shown = 0;  // the grid's cards and the strip's covers
    for (auto* card : engine.findComponents<tavo::base::component::ImageLoad>())
      shown += card->GetTexture() != nullptr;
    return shown >= kCards;
  }
  void frame() {
    engine.step(1.0 / 60.0);
    engine::ui::UiSystem::of(engine).update();
  }

  fs::path folder;
  engine::Engine engine;
  ScreenSelect* screen = nullptr;
};

void scroll(benchmark::State& state, engine::Window* window) {
  Gallery g;
  if (!g.loaded()) {
    state.SkipWithError("the 30 cards did not load");
    return;
  }
  engine::ui::ScrollRect& grid = *g.screen->objectColorings.get();
  int n = 0;
  for (auto _ : state) {
    // Down and back up over two seconds, a new position every frame.
    const float position = 0.5f + 0.5f * std::cos(float(n++) * 3.14159265f / 60.0f);
    grid.setNormalizedPosition(engine::ui::Axis::Vertical, position);
    g.frame();
    if (window) {
      engine::ui::UiSystem::of(g.engine).render(window->graphics());
      window->present();
    }
  }
  state.SetLabel(std::to_string(g.screen->GetCountCards()) + " cards, 720x1280");
}

void BM_ScrollThirtyCards(benchmark::State& state) { scroll(state, nullptr); }
BENCHMARK(BM_ScrollThirtyCards)->Unit(benchmark::kMillisecond);

void BM_ScrollThirtyCardsDrawn(benchmark::State& state) {
  auto window = engine::Window::open(
      {.title = "bench_gallery", .width = 720, .height = 1280, .headless = true});
  if (!window) {
    state.SkipWithError("no headless window");
    return;
  }
  scroll(state, window.get());
}
BENCHMARK(BM_ScrollThirtyCardsDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
