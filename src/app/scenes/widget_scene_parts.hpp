#pragma once
// The two panels of the widget scene.
#include <string>

#include "engine/runtime/game_object.hpp"

namespace quorvel::app::widget_scene {

// Progress, chips, buttons (one opens the alert dialog and reports its answer in `status`'s
// text) and labels in three scripts.
void buildControls(engine::GameObject& panel, engine::GameObject& status);
// The grid of picture cards and the list of swatches; `samples` is the folder of the photos.
void buildContent(engine::GameObject& panel, const std::string& samples);

// The panels' paddings and gaps.
float gap();

}  // namespace quorvel::app::widget_scene
