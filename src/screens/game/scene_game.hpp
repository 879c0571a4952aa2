#pragma once
// The colouring screen's scene, built in code: the page filling the window between a slim bar
// of buttons (back; share with the overall percentage) and the palette bar, or, in landscape,
// between a column of the buttons on the left and the palette column on the right; the
// please-wait, share and completion dialogs over it. Every binding between the views, the
// controls and the screen is made here.
#include <string_view>

#include "engine/runtime/scene.hpp"
#include "screens/game/screen_game.hpp"

namespace tavo::game::coloring::quorvel::screen {

inline constexpr std::string_view kSceneGame = "SceneGame";

ScreenGame& buildSceneGame(engine::Scene& scene);

}  // namespace tavo::game::coloring::quorvel::screen
