#pragma once
// How big a canvas unit is in pixels. A canvas with no scaler uses one pixel per unit.
//
// - ConstantPixelSize: `scaleFactor` pixels per unit.
// - ScaleWithScreenSize: the design is made for `referenceResolution` units; the scale blends,
//   in log space, between fitting the reference's width (`matchWidthOrHeight` 0) and its
//   height (1), so the design keeps its proportions on any screen. With `followOrientation`
//   the reference's longer side lies along the screen's longer side (a 900 x 1600 portrait
//   design is 1600 x 900 on a landscape screen).
// - ConstantPhysicalSize: one unit is one density-independent pixel (1/160 inch), so a
//   48-unit button is as big to a thumb on every screen.
#include "engine/ui/geometry.hpp"
#include "engine/ui/ui_behaviour.hpp"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };

class CanvasScaler : public Cloneable<CanvasScaler, UiBehaviour> {
 public:
  static constexpr float kDensityIndependentDpi = 160.0f;

  ScaleMode mode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{900.0f, 1600.0f};
  float matchWidthOrHeight = 0.0f;
  bool followOrientation = false;

  // Pixels per canvas unit for a canvas of `pixels` on a screen of `dpi` (0 when unknown:
  // taken as 160). Never 0 or negative: a bad setting gives 1, with a logged error.
  float scaleFor(Vector2 pixels, float dpi) const;

 private:
  mutable bool reported_ = false;  // the bad setting is logged once, not every frame
};

}  // namespace engine::ui
