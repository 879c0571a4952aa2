#include "engine/platform/headless.hpp"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace engine {

bool headlessRequested(std::span<const std::string_view> args) {
  const char* env = std::getenv("QUORVEL_HEADLESS");
  if (env && std::string_view(env) == "1") return true;
  return std::find(args.begin(), args.end(), std::string_view("--headless")) != args.end();
}

void selectHeadlessDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // A machine with a GPU driver would otherwise hand the offscreen context to it; software
  // rendering gives the same pixels everywhere.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("GALLIUM_DRIVER", "llvmpipe", 0);
  constexpr const char* kMesaVendor = "/usr/share/glvnd/egl_vendor.d/50_mesa.json";
  if (access(kMesaVendor, R_OK) == 0) setenv("__EGL_VENDOR_LIBRARY_FILENAMES", kMesaVendor, 0);
}

}  // namespace engine
