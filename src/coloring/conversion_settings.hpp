#pragma once
// How the game converts a downloaded picture into a new page: a palette of between `minColor` and
// `maxColor` colours, the threshold search of its first colours starting at `distance` (squared
// CIE 1976 units). The colouring screen and the converter take the defaults from here.
#include <cstdint>

namespace tavo::game::coloring::quorvel {

struct ConversionSettings {
  int32_t minColor = 16;
  int32_t maxColor = 24;
  float distance = 750.0f;
};

}  // namespace tavo::game::coloring::quorvel
