/*
 * Resumes a conversion until it is done, timing each step and asking the page afterwards which
 * stage ran.
 */
#include "coloring/conversion_timing.hpp"

#include <chrono>
#include <optional>

#include "coloring/coloring.hpp"

namespace tavo::game::coloring::quorvel {

ConversionTiming runTimed(engine::Routine& routine, const Coloring& page) {
  using Clock = std::chrono::steady_clock;
  const auto elapsedMs = [](Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
  };
  ConversionTiming timing;
  const auto start = Clock::now();
  std::optional<ConversionStage> timed;
  while (!routine.done()) {
    const auto stepStart = Clock::now();
    routine.resume();
    const double ms = elapsedMs(stepStart);
    const std::optional<ConversionStage> stage = page.currentStage();
    // Only a change of stage adds an entry; further steps reporting the same stage count in the
    // total alone.
    if (stage && stage != timed) timing.stages.push_back({*stage, ms});
    timed = stage;
  }
  timing.totalMs = elapsedMs(start);
  return timing;
}

}  // namespace tavo::game::coloring::quorvel
