/*
 * Scrolls by moving the content's anchored position, with distances measured in the scroll area's
 * local space. onCreated collects the weak references; the other methods look them up on each call
 * and do nothing when one they need is gone. Both ScrollTo overloads end in scrollTo, which puts
 * the target at a fixed place, while reveal adds only the shift that is missing.
 */
#include "ui/scroll_helper.hpp"

#include <algorithm>

#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/rect_mask.hpp"

namespace tavo::base {

using engine::ui::RectTransform;

void ScrollHelper::onCreated() {
  if (auto* mask = gameObject().getComponentInChildren<engine::ui::RectMask>(true))
    maskTransform = mask->rectTransform();
  scrollRect = gameObject().getComponent<engine::ui::ScrollRect>();
  if (engine::ui::ScrollRect* area = scrollRect.get()) {
    rtScroll = area->rectTransform();
    rtContent = area->content;
  }
}

void ScrollHelper::onFrame() {
  engine::ui::ScrollRect* area = scrollRect.get();
  if (!area) return;
  // A finger lifted this frame is no longer down: a drag may start in the very next frame.
  int down = 0;
  for (const engine::Touch& touch : engine().input().touches())
    down += touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
  // Written every frame, so a value set on the area from elsewhere lasts only until the next
  // onFrame.
  area->setEnabled(down < 2);
}

void ScrollHelper::scrollTo(const RectTransform& target) {
  engine::ui::ScrollRect* area = scrollRect.get();
  RectTransform* scroll = rtScroll.get();
  RectTransform* content = rtContent.get();
  if (!area || !scroll || !content || (!area->horizontal && !area->vertical)) return;
  // The positions read below come from the layout, so pending changes have to be applied first; a
  // target added or resized this frame would otherwise be measured at its old place.
  engine::ui::Canvas::forceUpdateCanvases(engine());
  using engine::ui::vector_ops::xy;
  const auto c = scroll->worldToLocal(xy(content->transform().position()));
  const auto t = scroll->worldToLocal(xy(target.transform().position()));
  if (!c || !t) return;  // a squashed scroll area has no local space
  engine::Vector2 position = content->anchoredPosition();
  // The content and a target inside it move together, so their difference does not depend on how
  // far the area is scrolled now: content at x 40 and target at x -260 give 300. An axis that does
  // not scroll keeps its position.
  if (area->horizontal) position.x = c->x - t->x;
  if (area->vertical) position.y = c->y - t->y;
  content->setAnchoredPosition(position);
}

void ScrollHelper::reveal(const RectTransform& target, float grow) {
  engine::ui::ScrollRect* area = scrollRect.get();
  RectTransform* scroll = rtScroll.get();
  RectTransform* content = rtContent.get();
  if (!area || !scroll || !content || (!area->horizontal && !area->vertical)) return;
  engine::ui::Canvas::forceUpdateCanvases(engine());
  using engine::ui::vector_ops::xy;
  const auto corners = target.worldCorners();
  const auto pivot = scroll->worldToLocal(xy(target.transform().position()));
  const auto low = scroll->worldToLocal(xy(corners[0]));
  const auto high = scroll->worldToLocal(xy(corners[2]));
  if (!pivot || !low || !high) return;  // a squashed scroll area has no local space
  // Scales a point's distance from the pivot: with the pivot at 100 and grow 1.5, a corner at 80
  // moves out to 70.
  const auto grown = [&](engine::Vector2 p) {
    return engine::Vector2{pivot->x + (p.x - pivot->x) * grow, pivot->y + (p.y - pivot->y) * grow};
  };
  const engine::Vector2 from = grown(*low), to = grown(*high);
  const engine::ui::Rect view = scroll->rect();
  // The shift along one axis that brings [a, b] inside [lo, hi], its start first.
  const auto shift = [](float a, float b, float lo, float hi) {
    if (a < lo) return lo - a;
    // An element too long for the view is aligned at its low end instead of its high end. In a
    // view from 0 to 100, [80, 130] moves by -30, but [40, 190] moves by max(-90, -40) = -40, so
    // it starts at 0.
    if (b > hi) return std::max(hi - b, lo - a);
    return 0.0f;
  };
  engine::Vector2 position = content->anchoredPosition();
  // The shift is relative, so it is added to the current position; min and max put the two corners
  // in order in case the target is mirrored.
  if (area->horizontal)
    position.x +=
        shift(std::min(from.x, to.x), std::max(from.x, to.x), view.x, view.x + view.width);
  if (area->vertical)
    position.y +=
        shift(std::min(from.y, to.y), std::max(from.y, to.y), view.y, view.y + view.height);
  content->setAnchoredPosition(position);
}

void ScrollHelper::ScrollTo(const engine::GameObject* object) {
  if (!object) return;
  if (const auto* rect = object->getComponent<RectTransform>()) scrollTo(*rect);
}

void ScrollHelper::ScrollTo(int index) {
  const RectTransform* content = rtContent.get();
  if (!content || index < 0 || size_t(index) >= content->gameObject().childCount()) return;
  ScrollTo(content->gameObject().child(size_t(index)));
}

}  // namespace tavo::base
