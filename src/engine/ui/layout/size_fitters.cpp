/*
 * Resizes an object's own rectangle, from its layout inputs or from a width-to-height ratio.
 * Creation registers the fitter with the UI system and marks its layout, as later setting changes
 * do. In a rebuild setLayout writes the size, then rememberLayout records it with the parent's
 * size for layoutChanged to compare.
 */
#include "engine/ui/layout/size_fitters.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/platform_log.hpp"
#include "engine/runtime/game_object.hpp"
#include "engine/ui/layout/layout_rebuilder.hpp"
#include "engine/ui/layout/layout_utility.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

void SelfSizingBase::onCreated() {
  UiSystem::of(engine()).watchLayout(*this, *this);
  markDirty();
}

void SelfSizingBase::markDirty() {
  if (RectTransform* rect = rectTransform()) markLayoutForRebuild(*rect);
}

// Only the own and the parent's sizes are compared, so content that wants another size has to mark
// the layout itself.
bool SelfSizingBase::layoutChanged() const {
  const RectTransform* rect = rectTransform();
  return !rect || rect->size() != laidOutSize_ || rect->parentRect().size() != laidOutParentSize_;
}

void SelfSizingBase::rememberLayout() {
  if (const RectTransform* rect = rectTransform()) {
    laidOutSize_ = rect->size();
    laidOutParentSize_ = rect->parentRect().size();
  }
}

void ContentSizeFitter::setLayout(Axis axis) {
  RectTransform* rect = rectTransform();
  const Fit fit = fit_[int(axis)];
  if (!rect || fit == Fit::Unconstrained) return;
  // The inputs along this axis have been calculated by now in a rebuild. If none of them answers,
  // the size is 0 and the rectangle collapses along the axis.
  const LayoutSizes sizes = layoutSizesOf(*rect, axis);
  const float size = fit == Fit::MinSize ? sizes.min : sizes.preferred;
  rect->setSizeWithCurrentAnchors(axis, size);
}

void AspectRatioFitter::setAspectRatio(float ratio) {
  // The ratio is used as a divisor in setLayout, so zero, negative, infinite and NaN values must
  // not reach the field.
  if (!std::isfinite(ratio) || ratio <= 0.0f) {
    PlatformLog::write(
        LogSeverity::Error,
        fmt::format("AspectRatioFitter: ratio {} is not positive; kept {}", ratio, aspectRatio_));
    return;
  }
  setProperty(aspectRatio_, ratio);
}

void AspectRatioFitter::setLayout(Axis axis) {
  // The whole rectangle is worked out in the horizontal pass; nothing is left for the other.
  RectTransform* rect = rectTransform();
  if (!rect || axis != Axis::Horizontal) return;
  switch (mode_) {
    case Mode::None:
      return;
    case Mode::WidthControlsHeight:
      rect->setSizeWithCurrentAnchors(Axis::Vertical, rect->size().x / aspectRatio_);
      return;
    case Mode::HeightControlsWidth:
      rect->setSizeWithCurrentAnchors(Axis::Horizontal, rect->size().y * aspectRatio_);
      return;
    case Mode::FitInParent:
    case Mode::EnvelopeParent: {
      const Vector2 parent = rect->parentRect().size();
      Vector2 size{parent.y * aspectRatio_, parent.y};
      const bool tooWide = size.x > parent.x;
      // For a 200 by 100 parent and ratio 1, the first try is 100 by 100, not too wide:
      // FitInParent keeps it, EnvelopeParent switches to 200 by 200. With ratio 4 the try is 400
      // by 100, and FitInParent switches to 200 by 50.
      if (tooWide == (mode_ == Mode::FitInParent)) size = {parent.x, parent.x / aspectRatio_};
      // Centred on the parent, stretching with it.
      RectValues v = rect->values();
      v.anchorMin = {0, 0};
      v.anchorMax = {1, 1};
      v.anchoredPosition = {0, 0};
      // With anchors spanning the parent, sizeDelta is the difference from the parent's size: 100
      // wide in a parent of 200 gives -100.
      v.sizeDelta = size - parent;
      rect->setValues(v);
      return;
    }
  }
}

}  // namespace engine::ui
