#pragma once
// The pieces of the gallery's scene: the card and page-button templates and the dialogs.
#include <string>

#include "engine/runtime/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/select/screen_select.hpp"

namespace tavo::game::coloring::quorvel::screen::scene {

inline constexpr const char* kTable = "TableStringsColoringQuorvel";
inline constexpr const char* kTableBase = "TableStringsBase";

// A label whose text is the entry of a string table in the player's language.
engine::ui::Text& localLabel(engine::ui::RectTransform& rect, const char* table, const char* entry,
                             float size, engine::Color color, engine::ui::Alignment alignment,
                             bool bold = false);

// "CardColoring" (a picture of the grid), "CardCollection" (a chip of the strip) and "CardPage"
// (a page button), defined once per engine.
void defineTemplates(engine::Engine& engine);
// The settings dialog (sound, privacy, the version) and the delete dialog, hidden, on the
// screen's canvas; their controls call the screen.
void buildDialogs(engine::GameObject& canvas, ScreenSelect& screen);

}  // namespace tavo::game::coloring::quorvel::screen::scene
