/*
 * Reduces the answers of an object's live inputs to one minimum, preferred and flexible size, each
 * chosen separately, so different components can supply different sizes.
 */
#include "engine/ui/layout/layout_utility.hpp"

#include <climits>

#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/layout/layout_input.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

namespace {

// The winning answer among the object's inputs for one of the three sizes.
struct Best {
  float value = 0;
  int priority = INT_MIN;
  // If one input offers 120 at priority 0 and another 80 at priority 1, 80 wins; had the second
  // offered -1, it would be skipped and 120 would stand. Starting at INT_MIN lets the first real
  // answer in at any higher priority.
  void offer(float v, int p) {
    if (v < 0) return;
    if (p > priority || (p == priority && v > value)) value = v, priority = p;
  }
};

}  // namespace

LayoutSizes layoutSizesOf(const RectTransform& rect, Axis axis) {
  Best min, preferred, flexible;
  for (const auto& input : rect.parts().inputs) {
    if (!input.live()) continue;
    const int priority = input.part->layoutPriority();
    min.offer(input.part->minSize(axis), priority);
    preferred.offer(input.part->preferredSize(axis), priority);
    flexible.offer(input.part->flexibleSize(axis), priority);
  }
  return {min.value, std::max(min.value, preferred.value), flexible.value};
}

bool ignoresLayout(const RectTransform& rect) {
  const LayoutElement* element = rect.parts().element;
  return element && element->isActiveAndEnabled() && element->ignoreLayout();
}

}  // namespace engine::ui
