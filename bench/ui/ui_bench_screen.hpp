#pragma once
// The benchmark's screen: a scrolling list of 100 rows (a panel with an icon, a label and an
// icon button) in layout groups: 500 UI elements below the list, 100 of them labels.
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/ui/graphics/text.hpp"

namespace quorvel::bench {

struct BenchScreen {
  std::vector<engine::ui::Text*> labels;
  int elements = 0;
};

// On an Overlay canvas of the engine's screen, with the game's 900 x 1600 design scaler.
BenchScreen buildBenchScreen(engine::Engine& engine);

}  // namespace quorvel::bench
