/*
 * Stores the hand-set sizes and marks the layout around the object only when a setter really
 * changes a value, so setting the same value again queues nothing.
 */
#include "engine/ui/layout/layout_element.hpp"

#include "engine/ui/layout/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

void LayoutElement::setAndMark(float& slot, float value) {
  if (setIfChanged(slot, value)) markDirty();
}

// Without a rectangle the new value is stored but no rebuild is queued.
void LayoutElement::markDirty() {
  if (RectTransform* rect = rectTransform()) markLayoutForRebuild(*rect);
}

void LayoutElement::setIgnoreLayout(bool ignore) {
  if (setIfChanged(ignoreLayout_, ignore)) markDirty();
}

void LayoutElement::setMinSize(Axis axis, float size) { setAndMark(min_[int(axis)], size); }

void LayoutElement::setPreferredSize(Axis axis, float size) {
  setAndMark(preferred_[int(axis)], size);
}

void LayoutElement::setFlexibleSize(Axis axis, float size) {
  setAndMark(flexible_[int(axis)], size);
}

void LayoutElement::setLayoutPriority(int priority) {
  if (setIfChanged(priority_, priority)) markDirty();
}

}  // namespace engine::ui
