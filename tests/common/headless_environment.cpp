// Every test binary runs headless, also when started by hand: SDL's offscreen video driver and
// dummy audio driver, and the game's own headless switch. Set before main, where nothing has
// asked SDL for a driver yet; a value the environment already has is kept.
#include <stdlib.h>

namespace {

const bool headless = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("QUORVEL_HEADLESS", "1", 0);
  return true;
}();

}  // namespace
