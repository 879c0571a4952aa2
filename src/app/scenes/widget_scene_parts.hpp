#pragma once
// The two panels of the widget scene.
#include <string>

#include "engine/runtime/game_object.hpp"
#include "engine/ui/alignment.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/theme.hpp"
#include "ui/widget_look.hpp"

namespace quorvel::app::widget_scene {

// The names both panels are built with.
namespace theme = engine::ui::theme;
namespace look = tavo::base::look;
using engine::ui::Alignment;
using engine::ui::Axis;
using engine::ui::RectTransform;

// Progress, chips, buttons (one opens the alert dialog and reports its answer in `status`'s
// text) and labels in three scripts.
void buildControls(engine::GameObject& panel, engine::GameObject& status);
// The grid of picture cards and the list of swatches; `samples` is the folder of the photos.
void buildContent(engine::GameObject& panel, const std::string& samples);

// The panels' paddings and gaps.
float gap();

}  // namespace quorvel::app::widget_scene
