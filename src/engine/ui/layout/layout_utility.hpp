#pragma once
// Reading an object's layout inputs: the answer of its LayoutInput components as the layout
// sees it (highest priority first, then the largest; missing answers give 0; the preferred
// size is never below the minimum).
#include "engine/ui/geometry.hpp"

namespace engine::ui {

class RectTransform;

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

LayoutSizes layoutSizesOf(const RectTransform& rect, Axis axis);
// Whether a LayoutElement on the object asks to be left out of its parent's layout.
bool ignoresLayout(const RectTransform& rect);

}  // namespace engine::ui
