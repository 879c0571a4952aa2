#pragma once
// Running a conversion entry point stage by stage, timing each stage.
#include <string>
#include <vector>

#include "coloring/coloring.hpp"
#include "options.hpp"

namespace quorvel::convert {

struct StageTime {
  std::string name;
  double ms;
};

struct ConversionResult {
  std::vector<StageTime> stages;
  double totalMs = 0;
  std::string error;  // empty on success

  bool ok() const { return error.empty(); }
};

// Reads the palette file of --palette: a JSON array of [L, a, b] arrays.
struct LoadedPalette {
  tavo::game::coloring::quorvel::Coloring::PaletteLab palette;
  std::string error;
};
LoadedPalette loadPalette(const std::string& file);

// Converts `bitmap` into `page` with the entry point the options choose.
ConversionResult convert(tavo::game::coloring::quorvel::Coloring& page, const tavo::base::Bitmap& bitmap,
                         const Options& options,
                         const tavo::game::coloring::quorvel::Coloring::PaletteLab* palette);

}  // namespace quorvel::convert
