#include "engine/ui/layout/layout_utility.hpp"

#include <climits>
#include <functional>

#include "engine/runtime/game_object.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/layout/layout_input.hpp"
#include "engine/ui/ui_behaviour.hpp"

namespace engine::ui {

namespace {

float layoutProperty(const GameObject& object, const std::function<float(const LayoutInput&)>& read) {
  float result = 0.0f;
  int bestPriority = INT_MIN;
  for (const LayoutInput* input : object.getComponents<LayoutInput>()) {
    if (!isLive(dynamic_cast<const Component&>(*input))) continue;
    const float value = read(*input);
    if (value < 0.0f) continue;
    const int priority = input->layoutPriority();
    if (priority > bestPriority || (priority == bestPriority && value > result)) {
      result = value;
      bestPriority = priority;
    }
  }
  return result;
}

}  // namespace

float minSizeOf(const GameObject& object, Axis axis) {
  return layoutProperty(object, [axis](const LayoutInput& i) { return i.minSize(axis); });
}

float preferredSizeOf(const GameObject& object, Axis axis) {
  return std::max(minSizeOf(object, axis),
                  layoutProperty(object, [axis](const LayoutInput& i) { return i.preferredSize(axis); }));
}

float flexibleSizeOf(const GameObject& object, Axis axis) {
  return layoutProperty(object, [axis](const LayoutInput& i) { return i.flexibleSize(axis); });
}

bool ignoresLayout(const GameObject& object) {
  const auto* element = object.getComponent<LayoutElement>();
  return element && element->isActiveAndEnabled() && element->ignoreLayout();
}

}  // namespace engine::ui
