#pragma once
// The colouring screen's own pieces of the look: buttons with an icon, and the dialog cards.
#include <string>

#include "engine/runtime/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/theme.hpp"
#include "ui/button_base.hpp"

namespace tavo::game::coloring::quorvel::screen::look {

// A fully round pill button: a 24-dp icon, then its label ("Text"); filled with the accent, or on
// white with accent content.
base::ButtonBase& iconButton(engine::GameObject& parent, std::string name, const char* icon,
                             const std::string& text, bool filled);
// A tile of a row of actions: a 24-dp icon ("Icon") over its label ("Text"), as wide as the
// row gives it; filled with the accent, or in the accent's soft tint. The label shrinks to fit.
base::ButtonBase& tileButton(engine::GameObject& parent, std::string name, const char* icon,
                             bool filled);
// A tile for a row (icon over label) or, wide, for a column of tiles as wide as it (the icon
// beside the label, a touch target tall).
void arrangeTile(engine::ui::RectTransform& tile, bool wide);
// The height of a tile of a row of actions, and of a wide one.
inline constexpr float kTileHeight = engine::ui::theme::dp(64);
inline constexpr float kWideTileHeight = engine::ui::theme::kTouchTarget;

// A round 48-dp button holding a 24-dp icon, on a disc of `disc` (white over the page, muted
// on a white card).
base::ButtonBase& roundButton(engine::GameObject& parent, std::string name, const char* icon,
                              engine::Color disc = engine::ui::theme::kSurface);
// A picture's corners rounded as a card's, drawn over it in `behind`, the colour round it.
void roundCorners(engine::ui::RectTransform& picture, engine::Color behind);
// A dialog's root: its own canvas over the screen's, a scrim that takes the taps meant for the
// screen below, and the white card "ImageBack", which is returned. Inactive until shown.
engine::ui::RectTransform& dialogRoot(engine::Scene& scene, const std::string& name);
// A label's object under `parent`.
engine::ui::RectTransform& text(engine::GameObject& parent, std::string name, float size,
                                engine::Color color, bool bold);

}  // namespace tavo::game::coloring::quorvel::screen::look
