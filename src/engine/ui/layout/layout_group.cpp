#include "engine/ui/layout/layout_group.hpp"

#include "engine/runtime/game_object.hpp"
#include "engine/ui/layout/layout_rebuilder.hpp"
#include "engine/ui/layout/layout_utility.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : UiBehaviour(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

void LayoutGroup::onCreated() {
  UiSystem::of(engine()).watchLayout(*this, *this);
  markDirty();
}

void LayoutGroup::setPadding(const Padding& padding) { setProperty(padding_, padding); }

void LayoutGroup::setChildAlignment(Alignment alignment) { setProperty(childAlignment_, alignment); }

void LayoutGroup::markDirty() {
  if (RectTransform* rect = rectTransform()) markLayoutForRebuild(*rect);
}

void LayoutGroup::calculateLayoutInput(Axis axis) {
  if (axis != Axis::Horizontal) return;  // the children are the same for both axes
  children_.clear();
  const GameObject& object = gameObject();
  for (size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = *object.child(i);
    if (!child.activeSelf() || child.isDestroying() || ignoresLayout(child)) continue;
    if (auto* rect = child.getComponent<RectTransform>()) children_.push_back(rect);
  }
}

void LayoutGroup::setLayoutInput(Axis axis, float min, float preferred, float flexible) {
  totals_[int(axis)] = {min, preferred, flexible};
}

float LayoutGroup::ownSize(Axis axis) const {
  const RectTransform* rect = rectTransform();
  return rect ? along(rect->size(), axis) : 0.0f;
}

float LayoutGroup::startOffset(Axis axis, float required) const {
  const float available = ownSize(axis) - padding_.along(axis);
  const float surplus = available - required;
  const float before = axis == Axis::Horizontal ? padding_.left : padding_.top;
  return before + surplus * alignmentFraction(childAlignment_, axis);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, Axis axis, float position, const float* size) {
  RectValues v = child.values();
  setAlong(v.anchorMin, axis, axis == Axis::Horizontal ? 0.0f : 1.0f);
  setAlong(v.anchorMax, axis, axis == Axis::Horizontal ? 0.0f : 1.0f);
  if (size) setAlong(v.sizeDelta, axis, *size);
  const float extent = along(v.sizeDelta, axis);
  const float pivot = along(v.pivot, axis);
  // x grows to the right of the left edge; y grows downwards from the top edge.
  if (axis == Axis::Horizontal) v.anchoredPosition.x = position + extent * pivot;
  else v.anchoredPosition.y = -position - extent * (1.0f - pivot);
  child.setValues(v);
}

std::vector<LayoutGroup::Seen> LayoutGroup::snapshot() const {
  std::vector<Seen> seen;
  const GameObject& object = gameObject();
  for (size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = *object.child(i);
    if (!child.activeSelf() || child.isDestroying() || ignoresLayout(child)) continue;
    if (auto* rect = child.getComponent<RectTransform>()) seen.push_back({rect, rect->size()});
  }
  return seen;
}

bool LayoutGroup::layoutChanged() const {
  const RectTransform* rect = rectTransform();
  if (!rect || rect->size() != laidOutSize_) return true;
  const std::vector<Seen> now = snapshot();
  if (now.size() != laidOutChildren_.size()) return true;
  for (size_t i = 0; i < now.size(); ++i)
    if (now[i].child.get() != laidOutChildren_[i].child.get() || now[i].size != laidOutChildren_[i].size) return true;
  return false;
}

void LayoutGroup::rememberLayout() {
  const RectTransform* rect = rectTransform();
  laidOutSize_ = rect ? rect->size() : Vector2{-1, -1};
  laidOutChildren_ = snapshot();
}

}  // namespace engine::ui
