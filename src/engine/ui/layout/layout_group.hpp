#pragma once
// Base of the layout groups: a container that owns the placement of its children. A child of a
// group never places itself: the group's passes give it anchors at the group's upper-left
// corner, a place and (when the group controls sizes) a size. The group answers its own parent
// with the sizes its children add up to.
//
// What a subclass writes: `computeLayoutInput(axis)`, adding up `children()` and ending in
// `setLayoutInput`, and `placeChildren(axis)`, placing each of them with `setChildAlongAxis`.
#include <vector>

#include "engine/runtime/weak_ref.hpp"
#include "engine/ui/alignment.hpp"
#include "engine/ui/layout/layout_input.hpp"
#include "engine/ui/ui_behaviour.hpp"

namespace engine::ui {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  float along(Axis axis) const { return axis == Axis::Horizontal ? horizontal() : vertical(); }
  friend bool operator==(const Padding&, const Padding&) = default;
};

class LayoutGroup : public UiBehaviour, public LayoutInput, public LayoutController {
 public:
  const Padding& padding() const { return padding_; }
  void setPadding(const Padding& padding);
  Alignment childAlignment() const { return childAlignment_; }
  void setChildAlignment(Alignment alignment);

  void calculateLayoutInput(Axis axis) final;
  void setLayout(Axis axis) final;
  float minSize(Axis axis) const override { return totals_[int(axis)].min; }
  float preferredSize(Axis axis) const override { return totals_[int(axis)].preferred; }
  float flexibleSize(Axis axis) const override { return totals_[int(axis)].flexible; }

  bool placesChildren() const override { return true; }
  bool layoutChanged() const override;
  void rememberLayout() override;

  // Asks for a rebuild before the next draw (every setter does).
  void markDirty();

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other);
  void onCreated() override;
  void onEnabledChanged(bool) override { markDirty(); }

  virtual void computeLayoutInput(Axis axis) = 0;
  virtual void placeChildren(Axis axis) = 0;

  // The children the group lays out, in order: active, with a rectangle, not ignoring layout.
  // Collected before the horizontal inputs; valid during a rebuild.
  const std::vector<RectTransform*>& children() const { return children_; }
  void setLayoutInput(Axis axis, float min, float preferred, float flexible);
  // Where a block `required` long (padding not included) starts inside the group along `axis`,
  // by the child alignment.
  float startOffset(Axis axis, float required) const;
  // Anchors the child at the group's upper-left, puts its lower or left edge `position` from
  // the group's upper or left edge (inside the group, y downwards), and sets its size along
  // `axis` when given.
  static void setChildAlongAxis(RectTransform& child, Axis axis, float position,
                                const float* size = nullptr);
  // The group's own size along `axis`, and a child's size, as of the start of this pass.
  float ownSize(Axis axis) const { return along(rect_.size(), axis); }
  Vector2 childSize(const RectTransform& child) const;
  // Stores `value` in `slot` and marks the layout when that changed it.
  template <class T>
  void setProperty(T& slot, const T& value) {
    if (setIfChanged(slot, value)) markDirty();
  }

 private:
  struct Totals {
    float min = 0, preferred = 0, flexible = 0;
  };
  struct Seen {
    WeakRef<RectTransform> child;
    Vector2 size;
  };
  // Calls `visit(child, size)` for the children a layout would take, in order.
  template <class Visit>
  void forEachLaidOutChild(const Rect& own, Visit visit) const;

  Padding padding_;
  Alignment childAlignment_ = Alignment::UpperLeft;
  Totals totals_[2];
  std::vector<RectTransform*> children_;
  Rect rect_;  // the group's rectangle at the start of the pass
  // What the last layout left behind, to notice changes made around it.
  Vector2 laidOutSize_{-1, -1};
  std::vector<Seen> laidOutChildren_;
};

}  // namespace engine::ui
