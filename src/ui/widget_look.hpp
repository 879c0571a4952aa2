#pragma once
// The library's widgets as the game shows them (docs/design.md): the shapes, labels, buttons,
// chips and progress indicators that templates and screens are built from, in the theme's
// colours and sizes. Drawings come at 2x, sharp on the phones and windows the game targets.
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/engine.hpp"
#include "engine/runtime/scene.hpp"
#include "engine/ui/alignment.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "engine/ui/graphics/text.hpp"
#include "engine/ui/layout/box_layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/button_base.hpp"
#include "ui/button_toggle.hpp"
#include "ui/progress.hpp"

namespace tavo::base::look {

// One of the project's drawings ("panel", "circle", "icon_back"...), or null (logged).
std::shared_ptr<engine::ui::Sprite> sprite(engine::Engine& engine, std::string_view name);

// The game's scaling on a canvas's object: the 900 x 1600 design, turned with the screen.
engine::ui::CanvasScaler& screenScaler(engine::GameObject& canvas);
// A screen's canvas: scaled as above, matching width and height halfway, over the background.
engine::GameObject& screenCanvas(engine::Scene& scene);

// The 1 dp line along the bottom of a screen's title bar, just below it and outside its layout.
void titleBarDivider(engine::ui::RectTransform& bar);

// A new UI object under `parent`.
engine::ui::RectTransform& node(engine::GameObject& parent, std::string name);
// An image of a drawing (sliced when it has borders) or, for none, a plain colour.
engine::ui::Image& shape(engine::ui::RectTransform& rect, const char* drawing, engine::Color color);
// A label on the object.
engine::ui::Text& label(engine::ui::RectTransform& rect, const std::string& text, float size,
                        engine::Color color, engine::ui::Alignment alignment, bool bold = false);
// The size the object asks its layout group for (minimum and preferred); a negative value
// leaves that axis to the layout.
void fixSize(engine::ui::RectTransform& rect, float width, float height);
// A row or column group that sizes its children to what they ask for.
engine::ui::BoxLayoutGroup& row(engine::ui::RectTransform& rect, float spacing,
                                engine::ui::Alignment alignment);
engine::ui::BoxLayoutGroup& column(engine::ui::RectTransform& rect, float spacing,
                                   const engine::ui::Padding& padding);

enum class ButtonStyle { Filled, Outlined, Text };
// A button of the theme's height with its label ("Text") centred; as wide as the label and
// its padding, at least a touch target.
ButtonBase& button(engine::GameObject& parent, std::string name, const std::string& text,
                   ButtonStyle style);
// A chip that is on or off: filled with the accent when on, muted when off.
ButtonToggle& chip(engine::GameObject& parent, std::string name, const std::string& text);
// A round icon button (a 24-dp drawing in a 48-dp disc) that toggles between two drawings.
ButtonToggle& iconToggle(engine::GameObject& parent, std::string name, const char* iconOn,
                         const char* iconOff);
// A progress indicator (ImageBackground, ImageForegraund, TextLabel): a bar with its
// percentage beside it, or a ring with the percentage inside.
component::Progress& progress(engine::GameObject& parent, std::string name,
                              component::Progress::Type type);

}  // namespace tavo::base::look
