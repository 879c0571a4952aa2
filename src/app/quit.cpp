/*
 * Pauses the active scene's screens, then steps frames until none is saving or the bound is
 * reached.
 */
#include "app/quit.hpp"

#include <algorithm>

#include "app/frame/screen_base.hpp"

namespace quorvel::app {

namespace {

bool anySaving(engine::Engine& engine) {
  // Looked up again for each check, so no screen pointer is kept across a stepped frame.
  const auto screens = engine.activeScene().findComponents<tavo::base::app::ScreenBase>(true);
  return std::any_of(screens.begin(), screens.end(), [](const auto* s) { return s->IsSaving(); });
}

}  // namespace

int finishScreensForQuit(engine::Engine& engine, const std::function<void()>& stepFrame, int maxFrames) {
  for (auto* screen : engine.activeScene().findComponents<tavo::base::app::ScreenBase>(true))
    screen->PauseForQuit();
  int frames = 0;
  while (frames < maxFrames && anySaving(engine)) {
    stepFrame();
    ++frames;
  }
  return frames;
}

}  // namespace quorvel::app
