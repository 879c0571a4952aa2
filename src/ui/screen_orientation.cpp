/*
 * Compares the screen's current width and height on each call; a square screen counts as portrait.
 */
#include "ui/screen_orientation.hpp"

namespace tavo::base::component {

int GetOrientation(engine::Engine& engine) {
  const engine::ScreenMetrics screen = engine.platform().screen();
  return screen.height < screen.width ? kOrientationLandscape : kOrientationPortrait;
}

}  // namespace tavo::base::component
