/*
 * Finds the root of the layout a change belongs to, queues it once and later runs the passes over
 * its subtree. mark climbs through the live groups above a rectangle; rebuildPending empties the
 * queue and rebuilds the roots by depth. Each rebuild alternates calculateInputs and setLayouts
 * per axis, so the vertical inputs can use the new widths. The controllers it ran then remember
 * the outcome.
 */
#include "engine/ui/layout/layout_rebuilder.hpp"

#include <algorithm>

#include "engine/runtime/game_object.hpp"
#include "engine/ui/layout/layout_input.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_behaviour.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

namespace {

bool hasLiveGroup(const RectTransform& rect) {
  for (const auto& controller : rect.parts().controllers)
    if (controller.part->placesChildren() && controller.live()) return true;
  return false;
}

bool hasLiveController(const RectTransform& rect) {
  for (const auto& controller : rect.parts().controllers)
    if (controller.live()) return true;
  return false;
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
  bool answers = false;
  for (const auto& input : rect.parts().inputs) answers = answers || input.live();
  // Below an object that neither answers nor lays out, nothing can reach this layout.
  if (!answers && !hasLiveGroup(rect)) return;
  forEachChildRect(object, [axis](RectTransform& child) { calculateInputs(child, axis); });
  for (const auto& input : rect.parts().inputs)
    if (input.live()) input.part->calculateLayoutInput(axis);
}

// Pass 2 and 4: parents first; an object's own size (fitters) before its children's places.
void setLayouts(RectTransform& rect, Axis axis, std::vector<LayoutController*>& visited) {
  const GameObject& object = rect.gameObject();
  // Descent ends at an object without a live controller. A group further down is its own root,
  // because mark stops climbing at the same gap.
  if (!object.activeInHierarchy() || !hasLiveController(rect)) return;
  std::vector<LayoutController*> controllers;
  for (const auto& controller : rect.parts().controllers)
    if (controller.live()) controllers.push_back(controller.part);
  // Fitters go first so that a group on the same object places its children in the new size; the
  // stable partition keeps component order within each kind.
  std::stable_partition(controllers.begin(), controllers.end(),
                        [](auto* c) { return !c->placesChildren(); });
  for (LayoutController* c : controllers) {
    c->setLayout(axis);
    visited.push_back(c);
  }
  forEachChildRect(object,
                   [axis, &visited](RectTransform& child) { setLayouts(child, axis, visited); });
}

int depthOf(const GameObject& object) {
  int depth = 0;
  for (const GameObject* up = object.parent(); up; up = up->parent()) ++depth;
  return depth;
}

}  // namespace

void markLayoutForRebuild(RectTransform& rect) { UiSystem::of(rect.engine()).layout().mark(rect); }

// The queue is not touched, so a mark already pending for this layout still leads to another
// rebuild later.
void forceRebuildLayoutImmediate(RectTransform& rect) { LayoutQueue::rebuild(rect); }

// For a text in a row inside a column, both with live groups, the climb ends at the column. Marks
// from several texts there find the same root and leave one entry.
void LayoutQueue::mark(RectTransform& rect) {
  RectTransform* root = &rect;
  while (RectTransform* up = root->parent()) {
    if (!hasLiveGroup(*up)) break;
    root = up;
  }
  // No group above and no controller here means that no pass could move anything.
  if (root == &rect && !hasLiveController(rect)) return;
  for (const auto& ref : pending_)
    if (ref.get() == root) return;
  pending_.push_back(root);
}

void LayoutQueue::rebuildPending() {
  // The list is taken out first, so marks made during the rebuilds cannot disturb the loop over
  // it.
  std::vector<WeakRef<RectTransform>> roots = std::exchange(pending_, {});
  std::vector<std::pair<int, RectTransform*>> ordered;
  for (const auto& ref : roots)
    if (RectTransform* root = ref.get(); root && !root->isDestroying())
      ordered.emplace_back(depthOf(root->gameObject()), root);
  // An outer layout can change the size an inner one has to work in, so lower depths go first;
  // equal depths keep the order of marking.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, root] : ordered) rebuild(*root);
}

void LayoutQueue::rebuild(RectTransform& root) {
  std::vector<LayoutController*> visited;
  for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    calculateInputs(root, axis);
    setLayouts(root, axis, visited);
  }
  // Remembering waits for both axes, since a snapshot taken between them would hold old heights
  // and report a change at the next check.
  for (LayoutController* c : visited) c->rememberLayout();
}

}  // namespace engine::ui
