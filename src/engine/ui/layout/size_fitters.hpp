#pragma once
// Components that size their own rectangle.
//
// ContentSizeFitter: the rectangle takes its content's minimum or preferred size along an axis
// (a text's, or a layout group's on the same object), so a list grows with its items.
//
// AspectRatioFitter: the rectangle keeps `aspectRatio` (width / height): the width sets the
// height, the height sets the width, or it fits inside the parent (FitInParent) or covers it,
// cropped on the longer side (EnvelopeParent), centred on the parent either way.
#include "engine/ui/layout/layout_input.hpp"
#include "engine/ui/ui_behaviour.hpp"

namespace engine::ui {

class SelfSizingBase : public UiBehaviour, public LayoutController {
 public:
  bool placesChildren() const override { return false; }
  bool layoutChanged() const override;
  void rememberLayout() override;
  void markDirty();

 protected:
  SelfSizingBase() = default;
  SelfSizingBase(const SelfSizingBase& other) : UiBehaviour(other) {}
  void onCreated() override;
  void onEnabledChanged(bool) override { markDirty(); }
  template <class T>
  void setProperty(T& slot, const T& value) {
    if (setIfChanged(slot, value)) markDirty();
  }

 private:
  Vector2 laidOutSize_{-1, -1};
  Vector2 laidOutParentSize_{-1, -1};
};

class ContentSizeFitter : public Cloneable<ContentSizeFitter, SelfSizingBase> {
 public:
  enum class Fit { Unconstrained, MinSize, PreferredSize };
  Fit fit(Axis axis) const { return fit_[int(axis)]; }
  void setFit(Axis axis, Fit fit) { setProperty(fit_[int(axis)], fit); }
  void setLayout(Axis axis) override;

 private:
  Fit fit_[2] = {Fit::Unconstrained, Fit::Unconstrained};
};

class AspectRatioFitter : public Cloneable<AspectRatioFitter, SelfSizingBase> {
 public:
  enum class Mode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
  Mode mode() const { return mode_; }
  void setMode(Mode mode) { setProperty(mode_, mode); }
  float aspectRatio() const { return aspectRatio_; }
  void setAspectRatio(float ratio);
  void setLayout(Axis axis) override;

 private:
  Mode mode_ = Mode::None;
  float aspectRatio_ = 1.0f;
};

}  // namespace engine::ui
