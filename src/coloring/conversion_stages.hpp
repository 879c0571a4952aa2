#pragma once
// The stages of a conversion, in the order they run. Each runs within one step of the staged
// routine, with a wait of 0.1 s after it; the driver runs them from one table, which also gives
// each its name in the converter's and the benchmarks' timings.
#include <cstdint>
#include <string_view>

namespace tavo::game::coloring::quorvel {

enum class ConversionStage : uint8_t {
  Picture,       // the picture taken (the colour-range and colour-count forms)
  Observations,  // the metric chosen and every pixel's L*a*b* colour made
  Quantize,      // the palette found or given, the pixels posterised
  Groups,        // the region-building pass from here on
  CleanGroups,
  JoinGroups,
  Points,
  CleanPoints,
  Curves,
};

// "picture", "observations", "quantize", "groups", "clean_groups", "join_groups", "points",
// "clean_points", "curves".
std::string_view stageLabel(ConversionStage stage);

}  // namespace tavo::game::coloring::quorvel
