/*
 * Turns the room asked for at a screen edge into offsets of the layout's rectangle, in two stages.
 * SetOffset converts density-independent units to pixels and then to a world vector, and marks
 * that corner as pending. The next onFrame with a live rectangle converts the world vector to
 * local space and applies it. Both conversions fall back to the unconverted vector when the
 * canvas, the rectangle or its transform gives nothing to convert with.
 */
#include "app/frame/layout_main.hpp"

#include <fmt/format.h>

#include "app/frame/screen_params.hpp"
#include "engine/runtime/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "support/loger.hpp"

namespace tavo::base::app {

const char* positionName(Position position) {
  switch (position) {
    case Position::Left: return "Left";
    case Position::Right: return "Right";
    case Position::Top: return "Top";
    case Position::Bottom: return "Bottom";
  }
  return "?";
}

}  // namespace tavo::base::app

namespace tavo::base::component {

using app::Position;

void LayoutMain::onCreated() {
  if (!rt) rt = gameObject().getComponent<engine::ui::RectTransform>();
}

engine::Vector2 LayoutMain::screenToWorld(engine::Vector2 pixels) const {
  // Through the canvas: a camera canvas's world is its camera's, an overlay's the screen's.
  const engine::ui::Canvas* canvas = engine::ui::canvasOf(gameObject());
  if (!canvas) return pixels;
  const engine::Vector3 at = canvas->pixelToWorld(pixels);
  // Subtracting the image of pixel (0, 0) removes the canvas's position, leaving a distance rather
  // than a point.
  const engine::Vector3 origin = canvas->pixelToWorld({0, 0});
  return {at.x - origin.x, at.y - origin.y};
}

engine::Vector2 LayoutMain::worldToLocal(engine::Vector2 world) const {
  const engine::ui::RectTransform* rect = rt.get();
  if (!rect) return world;
  const auto at = rect->worldToLocal(world);
  const auto origin = rect->worldToLocal({0, 0});
  if (!at || !origin) return world;
  return {at->x - origin->x, at->y - origin->y};
}

// Left and Bottom share the min vector, Right and Top the max one. Setting Left to 10 pixels and
// then Bottom to 20 leaves pixelsMin at (10, 20), and the world vector is rebuilt from both.
void LayoutMain::SetOffset(Position position, float size) {
  const float pixels = app::ScreenParams::P::getDenSize(size);
  const bool minSide = position == Position::Left || position == Position::Bottom;
  const bool horizontal = position == Position::Left || position == Position::Right;
  engine::Vector2& room = minSide ? pixelsMin : pixelsMax;
  (horizontal ? room.x : room.y) = pixels;
  (minSide ? offsetMin : offsetMax) = screenToWorld(room);
  (minSide ? updatedMin : updatedMax) = false;
  log::Loger::get().d(TAG,
                      fmt::format("{0} Position: {1}, Size: {2}, SizeDen: {3}", gameObject().name(),
                                  app::positionName(position), size, pixels));
}

void LayoutMain::onFrame() {
  engine::ui::RectTransform* rect = rt.get();
  // Without a rectangle the flags stay false, so the pending room is kept for a later frame.
  if (!rect) return;
  if (!updatedMin) {
    rect->setOffsetMin(worldToLocal(offsetMin));
    updatedMin = true;
  }
  if (!updatedMax) {
    const engine::Vector2 local = worldToLocal(offsetMax);
    // The max corner moves inwards with negative offsets: a local room of (0, 100) at the top is
    // applied as y = -100.
    rect->setOffsetMax({-local.x, -local.y});
    updatedMax = true;
  }
}

}  // namespace tavo::base::component
