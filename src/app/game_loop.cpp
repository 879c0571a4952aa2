#include "app/game_loop.hpp"

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <optional>

#include "app/app.hpp"
#include "app/game_scenes.hpp"
#include "app/photo_screen.hpp"
#include "app/probe/probe.hpp"
#include "app/probe/screen_state.hpp"
#include "app/quit.hpp"
#include "app/scenes/development_scenes.hpp"
#include "engine/platform/event_pump.hpp"
#include "engine/platform/frame_clock.hpp"
#include "engine/platform/sdl_platform.hpp"
#include "engine/platform/window.hpp"
#include "engine/platform_log.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/ui_system.hpp"

namespace quorvel::app {

namespace {

void log(engine::LogSeverity severity, std::string_view line) {
  engine::PlatformLog::write(severity, line);
}

// A scene draws no world yet: the screen is cleared for its UI.
void clearScreen(engine::Graphics& graphics, const engine::Camera& camera) {
  engine::CommandList list;
  list.setRenderTarget(nullptr);
  list.clearRenderTarget(true, true, camera.backgroundColor);
  graphics.execute(list);
}

std::string sceneList() {
  std::string names;
  for (const auto name : developmentSceneNames())
    names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

}  // namespace

int runGame(const RunOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  const probe::LoadedScript script =
      options.script.empty() ? probe::LoadedScript{} : probe::loadScript(options.script);
  if (!script.error.empty()) {
    log(engine::LogSeverity::Error, script.error);
    return 2;
  }
  auto window = engine::Window::open(
      {.width = options.width, .height = options.height, .headless = options.headless});
  if (!window) return 1;
  int exitCode = 0;
  {
    engine::Engine engine;
    engine.setPlatform(std::make_unique<engine::SdlPlatform>(*window));
    engine::EventPump events(engine, *window);
    registerGameScenes(engine, options);
    registerDevelopmentScenes(engine, options.photo);
    if (!options.scene.empty() && !engine.hasScene(options.scene)) {
      log(engine::LogSeverity::Error,
          fmt::format("No scene \"{}\" (there are: {})", options.scene, sceneList()));
      return 2;
    }
    // The application object first: its start-up (language, folders, screen, services) comes
    // before any screen.
    tavo::game::coloring::quorvel::App::get();
    engine.loadScene(options.scene.empty() ? firstScene(options) : options.scene);

    auto camera = std::make_shared<engine::Camera>();
    engine::Camera::setMain(camera);
    engine.setRenderer([&] {
      camera->setPixelSize(window->graphics().screenWidth(), window->graphics().screenHeight());
      if (ScreenPhoto* photo = ScreenPhoto::shown(engine))
        photo->render(window->graphics(), *camera);
      else
        clearScreen(window->graphics(), *camera);
      engine::ui::UiSystem::of(engine).render(window->graphics());  // the UI over the world
    });

    probe::Probe probe(engine, *window, options, script.commands);
    probe::addScreenSections(engine);
    engine::FrameClock clock;
    const auto frameSeconds = [&] {
      return probe.scripted() ? options.frameMs / 1000.0 : clock.secondsSinceLastFrame();
    };
    for (int frame = 0;; ++frame) {
      events.pump();
      if (engine.quitRequested()) break;
      engine.step(frameSeconds());
      const bool goesOn = probe.afterFrame(frame);
      window->present();
      if (frame == 0)
        log(engine::LogSeverity::Log, fmt::format("First frame: {:.1f} ms after start",
                                                  std::chrono::duration<double, std::milli>(
                                                      std::chrono::steady_clock::now() - started)
                                                      .count()));
      if (!goesOn || engine.quitRequested()) break;
      // Vertical sync alone is not enough: some displays (a virtual X server, a minimised window)
      // accept it and then do not wait. With real sync the frame is over by now.
      if (!probe.scripted()) clock.paceTo(window->refreshRate());
    }
    // Closing the window, the back key on the first screen and the end of a scripted run all
    // end here: the screen pauses (and saves) while the engine still runs.
    finishScreensForQuit(engine, [&] {
      events.pump();
      engine.step(frameSeconds());
      window->present();
    });
    log(engine::LogSeverity::Log, fmt::format("Run: {} frames, {:.3f} s of game time",
                                              engine.time().frameCount(), engine.time().time()));
    exitCode = probe.finish();
  }  // the engine's objects go before the window and its context
  return exitCode;
}

}  // namespace quorvel::app
