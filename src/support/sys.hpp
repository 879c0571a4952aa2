#pragma once
#include <cstdint>

#include "engine/wall_clock.hpp"

namespace tavo::base {

class Sys {
 public:
  // Milliseconds since the Unix epoch, from the engine's (settable) wall clock.
  static int64_t currentTimeMillis() { return engine::WallClock::nowMillis(); }
};

}  // namespace tavo::base
