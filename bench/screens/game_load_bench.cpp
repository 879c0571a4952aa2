// The colouring screen opening a photo, as a tap in the gallery opens it: the scene loads, the
// picture is read and decoded, converted stage by stage, and the canvas and the palette bar are
// built, until the page takes taps. On a headless window (Mesa's software GL) with the game's
// own renderer, frame by frame at 60 frames a second of game time.
//
// The waits the screen and the conversion prescribe (0.5 s before converting, 0.1 s between
// stages and after each view) are frames in which the load does nothing but the game still
// draws. "Load CPU" is the main thread's CPU time of the frames in which the load moved on (the
// picture read and decoded, a conversion stage, the canvas, the palette bar, the page ready),
// each less the cost of an idle frame of the same screen. Target: under 150 ms for a 640-px
// photo. Then the process's peak memory once a 1280-px page is open (target: under 400 MB).
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl_platform.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/ui_system.hpp"
#include "screens/game/scene_game.hpp"

namespace {

namespace game = tavo::game::coloring::quorvel::screen;

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Load {
  double loadCpuMs = 0;   // the load's own work
  double totalCpuMs = 0;  // every frame of the load, waits included
  double longestFrameMs = 0;
  double idleFrameMs = 0;
  int frames = 0;
  int workFrames = 0;
  // The frame that builds the canvas, and in it the canvas's own CPU work (the region objects,
  // outlines and meshes); the rest of that frame is the first painting of the 2048 x 2048
  // target, which Mesa's software GL does on the CPU, much of it on this thread.
  double paintFrameMs = 0;
  double canvasBuildMs = 0;
  // The load's work without that painting: what the game itself computes.
  double gameCpuMs() const { return loadCpuMs - (paintFrameMs - idleFrameMs - canvasBuildMs); }
};

// Where the load stands: a frame that changes it did some of the load's work.
struct Progress {
  const void* screen = nullptr;
  bool picture = false;
  const void* page = nullptr;
  int stage = -1;
  size_t regions = 0;
  size_t entries = 0;
  bool ready = false;
  bool operator==(const Progress&) const = default;
};

Progress progressOf(engine::Engine& engine) {
  Progress p;
  game::ScreenGame* screen = game::ScreenGame::current(engine);
  if (!screen) return p;
  p.screen = screen;
  p.picture = bool(screen->textureColoring);
  p.page = screen->coloring.get();
  if (screen->coloring && screen->coloring->currentStage())
    p.stage = int(*screen->coloring->currentStage());
  if (auto* view = screen->viewColoring.get()) p.regions = view->poligons.size();
  if (auto* colors = screen->viewColors.get()) p.entries = colors->listItems.size();
  p.ready = screen->GetColoring() != nullptr;
  return p;
}

// Opens `photo` on the colouring screen of a fresh engine; the figures of its load.
Load openPhoto(engine::Window& window, const std::string& photo) {
  engine::Engine engine;
  engine.setPlatform(std::make_unique<engine::SdlPlatform>(window));
  auto camera = std::make_shared<engine::Camera>();
  engine::Camera::setMain(camera);
  engine.setRenderer([&] {
    camera->setPixelSize(window.graphics().screenWidth(), window.graphics().screenHeight());
    engine::ui::UiSystem::of(engine).render(window.graphics());
  });
  engine.registerScene("SceneGame", [&photo](engine::Scene& scene) {
    auto intent = std::make_shared<tavo::base::app::Intent>(
        tavo::base::app::ScreenClass::of<game::ScreenGame>());
    intent->PutExtra(game::ScreenGame::EXTRA_URL_IMAGE, "file://" + photo);
    game::buildSceneGame(scene).setIntent(std::move(intent));
  });
  const auto frame = [&] {
    const double start = threadCpuMs();
    engine.step(1.0 / 60.0);
    window.present();
    return threadCpuMs() - start;
  };
  Load load;
  engine.loadSceneAsync("SceneGame");
  std::vector<double> work;
  for (Progress before = progressOf(engine); !before.ready && load.frames < 3000;) {
    const double ms = frame();
    const Progress after = progressOf(engine);
    if (!(after == before)) work.push_back(ms);
    if (after.regions != before.regions) load.paintFrameMs = ms;
    before = after;
    load.totalCpuMs += ms;
    load.longestFrameMs = std::max(load.longestFrameMs, ms);
    ++load.frames;
  }
  std::vector<double> idle;
  for (int i = 0; i < 30; ++i) idle.push_back(frame());
  std::sort(idle.begin(), idle.end());
  load.idleFrameMs = idle[idle.size() / 2];
  load.workFrames = int(work.size());
  if (game::ScreenGame* screen = game::ScreenGame::current(engine))
    if (auto* view = screen->viewColoring.get())
      load.canvasBuildMs = view->GetBuildTimings().polygons + view->GetBuildTimings().meshes;
  for (const double ms : work) load.loadCpuMs += std::max(0.0, ms - load.idleFrameMs);
  return load;
}

long peakResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

int main() {
  auto window = engine::Window::open(
      {.title = "bench_game_load", .width = 720, .height = 1280, .headless = true});
  if (!window) return 1;
  const std::string samples = QUORVEL_SAMPLES;
  // The 1280-px page first, so that the peak is that of one page open, as in the game.
  const Load large = openPhoto(*window, samples + "/scaled/rocket_1280.jpg");
  std::printf(
      "%-16s load CPU %6.1f ms, with the first painting %6.1f ms; peak memory of the "
      "process %ld MB (target < 400)\n",
      "rocket_1280.jpg", large.gameCpuMs(), large.loadCpuMs, peakResidentKb() / 1024);
  for (const char* name : {"rocket_640.jpg", "chelsea_640.jpg"}) {
    std::vector<Load> runs;
    for (int i = 0; i < 5; ++i) runs.push_back(openPhoto(*window, samples + "/scaled/" + name));
    std::sort(runs.begin(), runs.end(),
              [](const Load& a, const Load& b) { return a.gameCpuMs() < b.gameCpuMs(); });
    const Load& m = runs[runs.size() / 2];
    std::printf(
        "%-16s load CPU %6.1f ms (median of 5; target < 150); with the software GL's first "
        "painting %6.1f ms in %d frames; all %d frames %6.1f ms, idle frame %4.2f ms\n",
        name, m.gameCpuMs(), m.loadCpuMs, m.workFrames, m.frames, m.totalCpuMs, m.idleFrameMs);
  }
  return 0;
}
