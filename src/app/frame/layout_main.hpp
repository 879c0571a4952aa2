#pragma once
// The layout root of a screen's interface (one or more per screen): it keeps room free at its
// edges for a banner. SetOffset takes the room in density-independent units; the rectangle
// takes it in the next frame and keeps it until the next SetOffset for that side. The room of
// each side is kept in screen pixels, and the world vectors are made from those: setting one
// side never converts the other side's room a second time.
#include <string>

#include "engine/runtime/component.hpp"
#include "engine/runtime/weak_ref.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/vector2.hpp"

namespace tavo::base::app {

// The side of the screen a banner takes.
enum class Position { Left = 0, Right = 1, Top = 2, Bottom = 3 };
const char* positionName(Position position);

}  // namespace tavo::base::app

namespace tavo::base::component {

class LayoutMain : public engine::Cloneable<LayoutMain> {
 public:
  static constexpr const char* TAG = "LayoutMain";

  // A size of 0 gives the side back.
  void SetOffset(app::Position position, float size);

  engine::WeakRef<engine::ui::RectTransform> rt;
  engine::Vector2 offsetMin;  // world units kept free at the left and bottom
  engine::Vector2 offsetMax;  // at the right and top
  engine::Vector2 pixelsMin;  // the same room in screen pixels, as set
  engine::Vector2 pixelsMax;
  bool updatedMin = true;  // offsetMin has been applied
  bool updatedMax = true;

 protected:
  void onCreated() override;
  void onFrame() override;

 private:
  // A screen-pixel vector as a world vector of the rectangle's canvas.
  engine::Vector2 screenToWorld(engine::Vector2 pixels) const;
  // A world vector in the rectangle's own space.
  engine::Vector2 worldToLocal(engine::Vector2 world) const;
};

}  // namespace tavo::base::component
