#include "engine/ui/layout/layout_rebuilder.hpp"

#include <algorithm>

#include "engine/runtime/game_object.hpp"
#include "engine/ui/layout/layout_input.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_behaviour.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

namespace {

std::vector<LayoutController*> liveControllers(const GameObject& object) {
  std::vector<LayoutController*> found;
  for (LayoutController* c : object.getComponents<LayoutController>())
    if (isLive(dynamic_cast<const Component&>(*c))) found.push_back(c);
  return found;
}

bool hasLiveGroup(const GameObject& object) {
  const auto controllers = liveControllers(object);
  return std::any_of(controllers.begin(), controllers.end(), [](auto* c) { return c->placesChildren(); });
}

template <class Visit>
void forEachChildRect(const GameObject& object, Visit visit) {
  for (size_t i = 0; i < object.childCount(); ++i)
    if (auto* child = object.child(i)->getComponent<RectTransform>()) visit(*child);
}

// Pass 1 and 3: children first, so a group adds up sizes its children have already worked out.
void calculateInputs(RectTransform& rect, Axis axis) {
  const GameObject& object = rect.gameObject();
  if (!object.activeInHierarchy()) return;
  std::vector<LayoutInput*> inputs;
  for (LayoutInput* input : object.getComponents<LayoutInput>())
    if (isLive(dynamic_cast<const Component&>(*input))) inputs.push_back(input);
  // Below an object that neither answers nor lays out, nothing can reach this layout.
  if (inputs.empty() && !hasLiveGroup(object)) return;
  forEachChildRect(object, [axis](RectTransform& child) { calculateInputs(child, axis); });
  for (LayoutInput* input : inputs) input->calculateLayoutInput(axis);
}

// Pass 2 and 4: parents first; an object's own size (fitters) before its children's places.
void setLayouts(RectTransform& rect, Axis axis, std::vector<LayoutController*>& visited) {
  const GameObject& object = rect.gameObject();
  if (!object.activeInHierarchy()) return;
  auto controllers = liveControllers(object);
  if (controllers.empty()) return;
  std::stable_partition(controllers.begin(), controllers.end(), [](auto* c) { return !c->placesChildren(); });
  for (LayoutController* c : controllers) {
    c->setLayout(axis);
    visited.push_back(c);
  }
  forEachChildRect(object, [axis, &visited](RectTransform& child) { setLayouts(child, axis, visited); });
}

int depthOf(const GameObject& object) {
  int depth = 0;
  for (const GameObject* up = object.parent(); up; up = up->parent()) ++depth;
  return depth;
}

}  // namespace

void markLayoutForRebuild(RectTransform& rect) { UiSystem::of(rect.engine()).layout().mark(rect); }

void forceRebuildLayoutImmediate(RectTransform& rect) { LayoutQueue::rebuild(rect); }

void LayoutQueue::mark(RectTransform& rect) {
  RectTransform* root = &rect;
  while (RectTransform* up = root->parent()) {
    if (!hasLiveGroup(up->gameObject())) break;
    root = up;
  }
  if (root == &rect && liveControllers(rect.gameObject()).empty()) return;
  for (const auto& ref : pending_)
    if (ref.get() == root) return;
  pending_.push_back(root);
}

void LayoutQueue::rebuildPending() {
  std::vector<WeakRef<RectTransform>> roots = std::exchange(pending_, {});
  std::vector<std::pair<int, RectTransform*>> ordered;
  for (const auto& ref : roots)
    if (RectTransform* root = ref.get(); root && !root->isDestroying()) ordered.emplace_back(depthOf(root->gameObject()), root);
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, root] : ordered) rebuild(*root);
}

void LayoutQueue::rebuild(RectTransform& root) {
  std::vector<LayoutController*> visited;
  for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    calculateInputs(root, axis);
    setLayouts(root, axis, visited);
  }
  for (LayoutController* c : visited) c->rememberLayout();
}

}  // namespace engine::ui
