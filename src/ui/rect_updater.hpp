#pragma once
// Watches a panel's rectangle every frame: when the screen turns it copies the landscape or the
// portrait layout onto the panel (from two template rectangles) and says so, and it reports
// changes of the panel's size and of the canvas's scale. The first frame always reports the
// orientation.
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/widgets/ui_event.hpp"

namespace tavo::base::component {

class RectUpdater : public engine::Cloneable<RectUpdater> {
 public:
  static constexpr const char* TAG = "RectUpdater";

  engine::WeakRef<engine::ui::RectTransform> rt;  // its own rectangle
  engine::WeakRef<engine::ui::Canvas> canvas;     // the canvas above it
  float width = 0.0f, height = 0.0f;              // the rectangle's size last seen
  int orientation = 0;                            // last seen; 0 until the first frame
  float scale = 1.0f;                             // the canvas's scale factor last seen
  // Template rectangles holding the landscape and the portrait layout (anchors, anchored
  // position, size delta).
  engine::WeakRef<engine::ui::RectTransform> rectLand, rectPort;

  engine::ui::UiEvent<bool> eventChangeOrientation;   // isLand
  engine::ui::UiEvent<float, float> eventChangeRect;  // width, height
  engine::ui::UiEvent<float> eventChangeScaleCanvas;  // scale

 protected:
  void onCreated() override;
  void onFrame() override;
};

}  // namespace tavo::base::component
