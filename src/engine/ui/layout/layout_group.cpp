/*
 * Gathers the children a group lays out, hands each axis to the subclass and keeps a snapshot to
 * notice later changes. The horizontal input step must come first, since the child list it gathers
 * serves the rest of the rebuild. Each step reads the group's rectangle into rect_ before calling
 * the subclass, so ownSize, childSize and startOffset measure against one fixed rectangle.
 * rememberLayout stores the result and layoutChanged compares the present state with it.
 */
#include "engine/ui/layout/layout_group.hpp"

#include "engine/runtime/game_object.hpp"
#include "engine/ui/layout/layout_rebuilder.hpp"
#include "engine/ui/layout/layout_utility.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

// Only the settings are copied; the child list and snapshot of `other` refer to its own children,
// so the copy starts with empty ones.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : UiBehaviour(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

void LayoutGroup::onCreated() {
  UiSystem::of(engine()).watchLayout(*this, *this);
  markDirty();
}

void LayoutGroup::setPadding(const Padding& padding) { setProperty(padding_, padding); }

void LayoutGroup::setChildAlignment(Alignment alignment) {
  setProperty(childAlignment_, alignment);
}

void LayoutGroup::markDirty() {
  if (RectTransform* rect = rectTransform()) markLayoutForRebuild(*rect);
}

// Passing `own` lets each child work out its size without climbing its ancestors again. The
// rebuild and the snapshot share this filter, so both see the same children.
template <class Visit>
void LayoutGroup::forEachLaidOutChild(const Rect& own, Visit visit) const {
  const GameObject& object = gameObject();
  for (size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = *object.child(i);
    if (!child.activeSelf() || child.isDestroying()) continue;
    if (auto* rect = child.getComponent<RectTransform>(); rect && !ignoresLayout(*rect))
      visit(*rect, rect->rectIn(own).size());
  }
}

void LayoutGroup::calculateLayoutInput(Axis axis) {
  const RectTransform* own = rectTransform();
  rect_ = own ? own->rect() : Rect{};
  if (axis == Axis::Horizontal) {  // the children are the same for both axes
    children_.clear();
    forEachLaidOutChild(rect_,
                        [this](RectTransform& child, Vector2) { children_.push_back(&child); });
  }
  computeLayoutInput(axis);
}

void LayoutGroup::setLayout(Axis axis) {
  const RectTransform* own = rectTransform();
  rect_ = own ? own->rect() : Rect{};
  placeChildren(axis);
}

Vector2 LayoutGroup::childSize(const RectTransform& child) const {
  return child.rectIn(rect_).size();
}

void LayoutGroup::setLayoutInput(Axis axis, float min, float preferred, float flexible) {
  totals_[int(axis)] = {min, preferred, flexible};
}

// With a size of 200, padding of 10 on both sides and 100 required, the surplus is 80; an
// alignment fraction of 0.5 gives 10 + 40 = 50. A block that is too long has a negative surplus
// and can start before the padding.
float LayoutGroup::startOffset(Axis axis, float required) const {
  const float available = ownSize(axis) - padding_.along(axis);
  const float surplus = available - required;
  const float before = axis == Axis::Horizontal ? padding_.left : padding_.top;
  return before + surplus * alignmentFraction(childAlignment_, axis);
}

// Both anchors end on the same point, so sizeDelta is the child's whole size along the axis, also
// when `size` is null and the old value stays. For position 10, size 40 and pivot 0.5, x becomes
// 30 and y becomes -30. Values along the other axis are kept.
void LayoutGroup::setChildAlongAxis(RectTransform& child, Axis axis, float position,
                                    const float* size) {
  RectValues v = child.values();
  setAlong(v.anchorMin, axis, axis == Axis::Horizontal ? 0.0f : 1.0f);
  setAlong(v.anchorMax, axis, axis == Axis::Horizontal ? 0.0f : 1.0f);
  if (size) setAlong(v.sizeDelta, axis, *size);
  const float extent = along(v.sizeDelta, axis);
  const float pivot = along(v.pivot, axis);
  // x grows to the right of the left edge; y grows downwards from the top edge.
  if (axis == Axis::Horizontal)
    v.anchoredPosition.x = position + extent * pivot;
  else
    v.anchoredPosition.y = -position - extent * (1.0f - pivot);
  child.setValues(v);
}

bool LayoutGroup::layoutChanged() const {
  const RectTransform* rect = rectTransform();
  if (!rect) return true;
  const Rect own = rect->rect();
  if (own.size() != laidOutSize_) return true;
  size_t at = 0;
  bool changed = false;
  forEachLaidOutChild(own, [&](RectTransform& child, Vector2 size) {
    // The bounds test must stay ahead of the indexing, as there may be more children now than were
    // remembered.
    changed = changed || at >= laidOutChildren_.size() ||
              laidOutChildren_[at].child.get() != &child || laidOutChildren_[at].size != size;
    ++at;
  });
  // A child removed from the end leaves every earlier comparison equal; only the count shows it.
  return changed || at != laidOutChildren_.size();
}

void LayoutGroup::rememberLayout() {
  const RectTransform* rect = rectTransform();
  const Rect own = rect ? rect->rect() : Rect{};
  laidOutSize_ = rect ? own.size() : Vector2{-1, -1};
  laidOutChildren_.clear();
  forEachLaidOutChild(own, [this](RectTransform& child, Vector2 size) {
    laidOutChildren_.push_back({&child, size});
  });
}

}  // namespace engine::ui
