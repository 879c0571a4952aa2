#include "engine/ui/layout/box_layout_group.hpp"

#include <algorithm>

#include "engine/runtime/game_object.hpp"
#include "engine/ui/layout/layout_utility.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

BoxLayoutGroup::Sizes BoxLayoutGroup::childSizes(const RectTransform& child, Axis axis) const {
  Sizes s{};
  if (control_[int(axis)]) {
    const LayoutSizes sizes = layoutSizesOf(child, axis);
    s = {sizes.min, sizes.preferred, sizes.flexible};
  } else {
    s.min = s.preferred = along(childSize(child), axis);  // the child's own size, kept
  }
  if (expand_[int(axis)]) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

void BoxLayoutGroup::computeLayoutInput(Axis axis) {
  const float padding = this->padding().along(axis);
  float min = padding, preferred = padding, flexible = 0.0f;
  const bool alongRow = axis == main_;
  for (const RectTransform* child : children()) {
    const Sizes s = childSizes(*child, axis);
    if (alongRow) {
      min += s.min + spacing_;
      preferred += s.preferred + spacing_;
      flexible += s.flexible;
    } else {
      min = std::max(min, s.min + padding);
      preferred = std::max(preferred, s.preferred + padding);
      flexible = std::max(flexible, s.flexible);
    }
  }
  if (alongRow && !children().empty()) {
    min -= spacing_;
    preferred -= spacing_;
  }
  setLayoutInput(axis, min, std::max(min, preferred), flexible);
}

void BoxLayoutGroup::placeChildren(Axis axis) {
  if (axis == main_)
    placeAlong(axis);
  else
    placeAcross(axis);
}

void BoxLayoutGroup::placeAcross(Axis axis) {
  const float size = ownSize(axis);
  const float inner = size - padding().along(axis);
  for (RectTransform* child : children()) {
    const Sizes s = childSizes(*child, axis);
    // As much of the space as the child wants: all of it when flexible, never below its minimum.
    const float required =
        std::clamp(inner, s.min, std::max(s.min, s.flexible > 0.0f ? size : s.preferred));
    const float start = startOffset(axis, required);
    if (control_[int(axis)]) {
      setChildAlongAxis(*child, axis, start, &required);
    } else {
      const float inCell =
          (required - along(childSize(*child), axis)) * alignmentFraction(childAlignment(), axis);
      setChildAlongAxis(*child, axis, start + inCell);
    }
  }
}

void BoxLayoutGroup::placeAlong(Axis axis) {
  const float room = ownSize(axis);
  const float totalMin = minSize(axis), totalPreferred = preferredSize(axis),
              totalFlexible = flexibleSize(axis);

  // Pass 1: where the row starts and how much every flexible share gets. Space beyond the
  // preferred sizes goes to the flexible children; with none, the row is aligned as a block.
  float position = axis == Axis::Horizontal ? padding().left : padding().top;
  float perFlexible = 0.0f;
  const float surplus = room - totalPreferred;
  if (surplus > 0.0f) {
    if (totalFlexible == 0.0f)
      position = startOffset(axis, totalPreferred - padding().along(axis));
    else
      perFlexible = surplus / totalFlexible;
  }

  // Pass 2: how far between minimum and preferred sizes the space reaches (0 when short).
  float towardsPreferred = 0.0f;
  if (totalMin != totalPreferred)
    towardsPreferred = std::clamp((room - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);

  // Pass 3: place the children one after another.
  for (RectTransform* child : children()) {
    const Sizes s = childSizes(*child, axis);
    const float size = s.min + (s.preferred - s.min) * towardsPreferred + s.flexible * perFlexible;
    if (control_[int(axis)]) {
      setChildAlongAxis(*child, axis, position, &size);
    } else {
      const float inCell =
          (size - along(this->childSize(*child), axis)) * alignmentFraction(childAlignment(), axis);
      setChildAlongAxis(*child, axis, position + inCell);
    }
    position += size + spacing_;
  }
}

}  // namespace engine::ui
