#pragma once
// Sizes set by hand for an object's parent layout, over what its text or image would ask for
// (priority 1); -1 leaves a size to the object's other components. `ignoreLayout` takes the
// object out of its parent's layout altogether: the group leaves its rectangle alone.
#include "engine/ui/layout/layout_input.hpp"
#include "engine/ui/ui_behaviour.hpp"

namespace engine::ui {

class LayoutElement : public Cloneable<LayoutElement, UiBehaviour>, public LayoutInput {
 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  void setIgnoreLayout(bool ignore);
  void setMinSize(Axis axis, float size);
  void setPreferredSize(Axis axis, float size);
  void setFlexibleSize(Axis axis, float size);
  void setLayoutPriority(int priority);

  float minSize(Axis axis) const override { return min_[int(axis)]; }
  float preferredSize(Axis axis) const override { return preferred_[int(axis)]; }
  float flexibleSize(Axis axis) const override { return flexible_[int(axis)]; }
  int layoutPriority() const override { return priority_; }

 protected:
  void onEnabledChanged(bool) override { markDirty(); }

 private:
  void setAndMark(float& slot, float value);
  void markDirty();

  float min_[2] = {-1, -1};
  float preferred_[2] = {-1, -1};
  float flexible_[2] = {-1, -1};
  int priority_ = 1;
  bool ignoreLayout_ = false;
};

}  // namespace engine::ui
