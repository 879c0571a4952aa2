#pragma once
// Making UI objects in code (scenes, templates and tests build their interfaces this way).
#include <string>

#include "engine/runtime/engine.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

class Canvas;

// A new object with a rectangle under `parent` (a root of the active scene when null).
RectTransform& createUiObject(Engine& engine, std::string name, GameObject* parent);
// A new root object with an Overlay canvas over the whole screen.
Canvas& createCanvas(Engine& engine, std::string name);

}  // namespace engine::ui
