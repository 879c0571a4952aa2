#pragma once
// Reading an object's layout inputs: the answer of its LayoutInput components as the layout
// sees it (highest priority first, then the largest; missing answers give 0).
#include "engine/ui/geometry.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

float minSizeOf(const GameObject& object, Axis axis);
// Never below the minimum.
float preferredSizeOf(const GameObject& object, Axis axis);
float flexibleSizeOf(const GameObject& object, Axis axis);
// Whether a LayoutElement on the object asks to be left out of its parent's layout.
bool ignoresLayout(const GameObject& object);

}  // namespace engine::ui
