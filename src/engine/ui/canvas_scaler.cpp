/*
 * Works out how many pixels a canvas unit takes, by the chosen mode, and replaces any unusable
 * result by 1.
 */
#include "engine/ui/canvas_scaler.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/platform_log.hpp"

namespace engine::ui {

float CanvasScaler::scaleFor(Vector2 pixels, float dpi) const {
  float scale = 1.0f;
  switch (mode) {
    case ScaleMode::ConstantPixelSize:
      scale = scaleFactor;
      break;
    case ScaleMode::ScaleWithScreenSize: {
      Vector2 reference = referenceResolution;
      if (followOrientation && (pixels.x > pixels.y) != (reference.x > reference.y))
        reference = {reference.y, reference.x};
      // An empty screen or reference has no usable ratio, so the scale stays 1.
      if (reference.x <= 0 || reference.y <= 0 || pixels.x <= 0 || pixels.y <= 0) break;
      const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      const float logWidth = std::log2(pixels.x / reference.x);
      const float logHeight = std::log2(pixels.y / reference.y);
      // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 at
      // `t` 0.5 give 1, where a plain average gives 1.25.
      scale = std::exp2(logWidth + (logHeight - logWidth) * t);
      break;
    }
    case ScaleMode::ConstantPhysicalSize:
      scale = (dpi > 0 ? dpi : kDensityIndependentDpi) / kDensityIndependentDpi;
      break;
  }
  // Also catches NaN, which a comparison with 0 alone would let through.
  if (!std::isfinite(scale) || scale <= 0.0f) {
    if (!reported_)
      PlatformLog::write(LogSeverity::Error,
                         fmt::format("CanvasScaler: scale {} is unusable; using 1", scale));
    reported_ = true;
    return 1.0f;
  }
  return scale;
}

}  // namespace engine::ui
