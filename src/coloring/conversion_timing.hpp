#pragma once
// Timing a conversion stage by stage, as the converter and the benchmarks report it: each stage
// runs within one step of the routine, the frame the player would see frozen.
#include <vector>

#include "coloring/conversion_stages.hpp"
#include "engine/routine.hpp"

namespace tavo::game::coloring::quorvel {

class Coloring;

struct StageTime {
  ConversionStage stage;
  double ms;
};

struct ConversionTiming {
  std::vector<StageTime> stages;  // in the order they ran
  double totalMs = 0;
};

// Runs `routine`, a conversion of `page`, to its end one step at a time, skipping its waits as
// engine::runToEnd does. Each step is named by the stage the page says it ran; the step after the
// last stage's wait only ends the routine and counts in the total alone.
ConversionTiming runTimed(engine::Routine& routine, const Coloring& page);

}  // namespace tavo::game::coloring::quorvel
