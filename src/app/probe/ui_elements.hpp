#pragma once
// What the probe sees of the UI: every active element of the screen canvases with its path
// (object names from the canvas down, joined by '/'), its rectangle in window pixels (origin
// top left), whether any of it shows on the screen, whether it takes input (controls only)
// and its text (labels only). Canvases on top come first.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/ui/geometry.hpp"

namespace quorvel::app::probe {

struct UiElement {
  std::string path;
  std::string name;
  engine::ui::Rect rect;  // x, y of the upper-left corner, width, height
  bool visible = false;
  std::optional<bool> interactable;
  std::optional<std::string> text;
  engine::Vector2 centre() const { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }
};

// The elements as they are now (layouts brought up to date first).
std::vector<UiElement> listUiElements(engine::Engine& engine);

// Whether `pattern` names the element at `path`: its last step is the element's own name, and
// each step before it, from the right, is part of the name (ignoring case) of an ancestor
// further up, gaps allowed: "dialog/ButtonPositive" names ".../AlertDialog0/ImageBack/Buttons/
// ButtonPositive".
bool pathMatches(std::string_view pattern, std::string_view path);

// The first visible element the pattern names, else the first one at all; null for none. It
// points into `elements`, which must outlive it.
const UiElement* findUiElement(const std::vector<UiElement>& elements, std::string_view pattern);

}  // namespace quorvel::app::probe
