/*
 * Each frame compares the orientation, the panel's size and the canvas scale with the values last
 * stored, and sends an event for each that differs. onCreated stores the starting size and scale,
 * so these are reported only once they change, while orientation starts at 0, which GetOrientation
 * never returns. The size is read after the layout copy, so what that copy did to it counts as a
 * change too.
 */
#include "ui/rect_updater.hpp"

#include "engine/render/camera.hpp"
#include "engine/runtime/game_object.hpp"
#include "ui/screen_orientation.hpp"

namespace tavo::base::component {

using engine::ui::RectTransform;

void RectUpdater::onCreated() {
  rt = gameObject().getComponent<RectTransform>();
  if (const RectTransform* own = rt.get()) {
    width = own->size().x;
    height = own->size().y;
  }
  canvas = engine::ui::canvasOf(gameObject());
  if (const engine::ui::Canvas* above = canvas.get()) scale = above->scaleFactor();
  orientation = 0;
}

void RectUpdater::onFrame() {
  RectTransform* own = rt.get();
  if (!own) return;
  if (const int now = GetOrientation(engine()); now != orientation) {
    orientation = now;
    const bool isLand = now == kOrientationLandscape;
    // An unset template leaves the panel's layout as it is; the event below is sent all the same.
    if (const RectTransform* layout = (isLand ? rectLand : rectPort).get()) {
      engine::ui::RectValues values = own->values();
      values.anchorMin = layout->anchorMin();
      values.anchorMax = layout->anchorMax();
      values.anchoredPosition = layout->anchoredPosition();
      values.sizeDelta = layout->sizeDelta();
      own->setValues(values);
    }
    eventChangeOrientation.invoke(isLand);
  }
  if (const engine::Vector2 size = own->size(); size.x != width || size.y != height) {
    width = size.x;
    height = size.y;
    eventChangeRect.invoke(width, height);
  }
  // Only while a camera renders to the screen: a scale read with nothing on the screen is no
  // change the player could see.
  if (const engine::ui::Canvas* above = canvas.get();
      above && above->scaleFactor() != scale && engine::Camera::main()) {
    scale = above->scaleFactor();
    eventChangeScaleCanvas.invoke(scale);
  }
}

}  // namespace tavo::base::component
