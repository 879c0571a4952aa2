#pragma once
// The canvas scene ("canvas"): a photo converted as the game converts a downloaded picture and
// shown as its colouring page, the page filling the window above its palette bar (beside it, on
// the right, in landscape), with the overall progress in a small pill over the page's corner.
// Tap an entry to pick a colour, tap a hatched region to fill it; pinch or turn the wheel to
// zoom, drag to pan.
#include <string>
#include <string_view>

#include "engine/runtime/scene.hpp"

namespace quorvel::app {

inline constexpr std::string_view kCanvasScene = "canvas";

void buildCanvasScene(engine::Scene& scene, const std::string& photo);

}  // namespace quorvel::app
