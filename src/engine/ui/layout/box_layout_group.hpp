#pragma once
// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), `spacing` apart,
// inside the padding, aligned by the child alignment.
//
// Along the row each child gets its minimum size when space is short, its preferred size when
// there is room, something in between otherwise; space beyond the preferred sizes goes to the
// flexible children by their flexible share (with none, the whole row is aligned instead).
// Across the row each child fills the space up to its preferred size (flexible children fill
// it all). With `controlChildSize` off along an axis the group leaves the children's own sizes
// alone there and only places them; `childForceExpand` counts every child as flexible (1).
#include "engine/ui/layout/layout_group.hpp"

namespace engine::ui {

class BoxLayoutGroup : public LayoutGroup {
 public:
  Axis mainAxis() const { return main_; }
  // The row can turn into a column (a bar that stacks vertically in landscape).
  void setMainAxis(Axis axis) { setProperty(main_, axis); }
  float spacing() const { return spacing_; }
  void setSpacing(float spacing) { setProperty(spacing_, spacing); }
  bool controlChildSize(Axis axis) const { return control_[int(axis)]; }
  void setControlChildSize(Axis axis, bool control) { setProperty(control_[int(axis)], control); }
  bool childForceExpand(Axis axis) const { return expand_[int(axis)]; }
  void setChildForceExpand(Axis axis, bool expand) { setProperty(expand_[int(axis)], expand); }

 protected:
  explicit BoxLayoutGroup(Axis mainAxis) : main_(mainAxis) {}
  void computeLayoutInput(Axis axis) override;
  void placeChildren(Axis axis) override;

 private:
  struct Sizes {
    float min, preferred, flexible;
  };
  Sizes childSizes(const RectTransform& child, Axis axis) const;
  void placeAcross(Axis axis);
  void placeAlong(Axis axis);

  Axis main_;
  float spacing_ = 0.0f;
  bool control_[2] = {false, false};
  bool expand_[2] = {true, true};
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, BoxLayoutGroup> {
 public:
  HorizontalLayoutGroup() : Cloneable(Axis::Horizontal) {}
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, BoxLayoutGroup> {
 public:
  VerticalLayoutGroup() : Cloneable(Axis::Vertical) {}
};

}  // namespace engine::ui
