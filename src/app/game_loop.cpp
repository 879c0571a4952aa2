#include "app/game_loop.hpp"

#include <fmt/format.h>

#include <memory>

#include "app/photo_preview.hpp"
#include "app/start_up.hpp"
#include "engine/platform/event_pump.hpp"
#include "engine/platform/frame_clock.hpp"
#include "engine/platform/png_file.hpp"
#include "engine/platform/sdl_platform.hpp"
#include "engine/platform/window.hpp"
#include "engine/platform_log.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"

namespace quorvel::app {

namespace {

void log(engine::LogSeverity severity, std::string_view line) { engine::PlatformLog::write(severity, line); }

}  // namespace

int runGame(const RunOptions& options) {
  auto window = engine::Window::open({.width = options.width, .height = options.height, .headless = options.headless});
  if (!window) return 1;
  int exitCode = 0;
  {
    engine::Engine engine;
    startUp();
    engine.setPlatform(std::make_unique<engine::SdlPlatform>(*window));
    engine::EventPump events(engine, *window);

    auto camera = std::make_shared<engine::Camera>();
    engine::Camera::setMain(camera);
    PhotoPreview preview(loadPhoto(options.photo.empty() ? QUORVEL_SAMPLE_PHOTO : options.photo));
    engine.setRenderer([&] {
      camera->setPixelSize(window->graphics().screenWidth(), window->graphics().screenHeight());
      preview.render(window->graphics(), *camera);
    });

    engine::FrameClock clock;
    for (int frame = 0;; ++frame) {
      events.pump();
      if (engine.quitRequested()) break;
      engine.step(options.frames ? options.frameMs / 1000.0 : clock.secondsSinceLastFrame());
      const bool lastFrame = options.frames && frame + 1 >= *options.frames;
      if (lastFrame && !options.screenshot.empty()) {
        // Read before presenting: the back buffer holds this frame until then.
        const auto picture = window->graphics().readBack(nullptr);
        if (engine::writePngFile(picture->pixels(), options.screenshot))
          log(engine::LogSeverity::Log, fmt::format("Screenshot: {}", options.screenshot));
        else
          exitCode = 1;
      }
      window->present();
      if (lastFrame || engine.quitRequested()) {
        log(engine::LogSeverity::Log, fmt::format("Run: {} frames, {:.3f} s of game time", engine.time().frameCount(),
                                                  engine.time().time()));
        break;
      }
      // Vertical sync alone is not enough: some displays (a virtual X server, a minimised window)
      // accept it and then do not wait. With real sync the frame is over by now.
      if (!options.frames) clock.paceTo(window->refreshRate());
    }
  }  // the engine's objects go before the window and its context
  return exitCode;
}

}  // namespace quorvel::app
