#pragma once
// The widget scene ("widgets"): every widget of the base library in its states, laid out for a
// portrait phone and, turned, for a landscape window: progress bars at 0 % and 50 % and a ring
// at 30 %, a group of chips and a sound toggle, buttons enabled and disabled, labels in English,
// Russian and Japanese, a grid of twelve picture cards five across that load the bundled sample
// photos lazily (file:// addresses through the real downloader), a sideways-scrolling list of
// colour swatches, and an alert dialog behind "Show dialog".
#include <string_view>

#include "engine/runtime/scene.hpp"

namespace quorvel::app {

inline constexpr std::string_view kWidgetScene = "widgets";

void buildWidgetScene(engine::Scene& scene);

}  // namespace quorvel::app
