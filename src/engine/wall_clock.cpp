/*
 * Answers with the installed source when there is one and with the system clock otherwise; one
 * mutex guards each use and replacement of the source.
 */
#include "engine/wall_clock.hpp"

#include <chrono>
#include <mutex>

namespace engine {
namespace {

std::mutex& clockMutex() {
  static std::mutex m;
  return m;
}

WallClock::Source& currentSource() {
  static WallClock::Source source;
  return source;
}

}  // namespace

int64_t WallClock::nowMillis() {
  {
    std::lock_guard lock(clockMutex());
    // The source runs with the mutex held, so it must not call back into WallClock.
    if (currentSource()) return currentSource()();
  }
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::setSource(Source source) {
  std::lock_guard lock(clockMutex());
  currentSource() = std::move(source);
}

void WallClock::setFixed(int64_t millis) {
  setSource([millis] { return millis; });
}

}  // namespace engine
