#pragma once
// Wall-clock milliseconds since the Unix epoch. Game logic reads the time only through this, so
// tests can set it.
#include <cstdint>
#include <functional>

namespace engine {

class WallClock {
 public:
  using Source = std::function<int64_t()>;

  static int64_t nowMillis();
  // Replaces the clock; an empty source restores the system clock.
  static void setSource(Source source);
  // Shorthand for tests: the clock stands still at `millis` until set again.
  static void setFixed(int64_t millis);
};

}  // namespace engine
