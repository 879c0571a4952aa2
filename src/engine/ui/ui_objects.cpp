/*
 * Shorthands that create an object and give it a rectangle; for a canvas the rectangle is added
 * first, so it exists when the Canvas is created.
 */
#include "engine/ui/ui_objects.hpp"

#include "engine/ui/canvas.hpp"

namespace engine::ui {

RectTransform& createUiObject(Engine& engine, std::string name, GameObject* parent) {
  return engine.createObject(std::move(name), parent).addComponent<RectTransform>();
}

Canvas& createCanvas(Engine& engine, std::string name) {
  GameObject& object = engine.createObject(std::move(name));
  object.addComponent<RectTransform>();
  return object.addComponent<Canvas>();
}

}  // namespace engine::ui
