#pragma once
// The converter's command line.
#include <optional>
#include <string>
#include <vector>

#include "coloring/conversion_settings.hpp"

namespace quorvel::convert {

struct Options {
  std::string input;
  // Colour-range conversion (the game's new page) unless a count or a palette is given; the
  // distance also starts the count's search.
  tavo::game::coloring::quorvel::ConversionSettings range;
  std::optional<int> count;
  std::optional<std::string> paletteFile;
  std::optional<std::string> deltaE;
  std::optional<std::string> jsonFile;
  std::optional<std::string> svgFile;
  bool svgFilled = false;
  std::optional<std::string> pngFile;
  bool timings = false;
  int repeat = 1;  // conversions made, the median one reported
  bool verbose = false;
  bool help = false;
  // Which of the colour-range options were given, to refuse mixing entry points.
  std::vector<std::string> rangeOptionsGiven;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty on success
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace quorvel::convert
