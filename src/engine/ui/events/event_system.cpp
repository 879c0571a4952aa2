/*
 * Turns the frame's touches and mouse state into handler calls on UI objects. `process` brings the
 * canvases up to date, then passes each pointer to `processPointer`, which finds the object under
 * it and runs hover, press, and release or drag in that order. Each pointer's state lives in
 * `pointers_` between frames: a touch's entry goes when it is released, while the mouse's stays.
 * Objects are remembered by weak reference, since a handler may destroy them.
 */
#include "engine/ui/events/event_system.hpp"

#include <algorithm>

#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_draw_list.hpp"
#include "engine/ui/events/event_handlers.hpp"
#include "engine/ui/events/execute_events.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

namespace {

// Two clicks this close in game time count as a double click.
constexpr double kDoubleClickSeconds = 0.3;

GameObject* targetOf(const std::vector<RaycastHit>& hits) {
  return hits.empty() ? nullptr : hits.front().object.get();
}

}  // namespace

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

// Front to back: canvases from the topmost down, and each draw list backwards, as later items
// cover earlier ones. `processPointer` takes the first hit as its target.
std::vector<RaycastHit> EventSystem::raycastAll(Vector2 pixel) const {
  std::vector<RaycastHit> hits;
  for (Canvas* canvas : ui_.screenCanvasesTopmostFirst()) {
    const Vector3 world = canvas->pixelToWorld(pixel);
    const auto& items = canvas->drawList().items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      // The list dates from the last canvas update, so the graphic may have been destroyed or
      // disabled since.
      Graphic* graphic = it->graphic.get();
      if (!graphic || !graphic->raycastTarget() || !graphic->isActiveAndEnabled()) continue;
      // The clip is in canvas pixels, so it is tested with the pixel, while the shape below is
      // tested in the graphic's own space.
      if (it->clip && !Rect{float(it->clip->x), float(it->clip->y), float(it->clip->width),
                            float(it->clip->height)}
                           .contains(pixel))
        continue;
      const auto inverse = Affine2D::of(it->world).inverse();
      if (!inverse || !graphic->hits(inverse->apply({world.x, world.y}), it->rect)) continue;
      hits.push_back({&graphic->gameObject(), pixel, world, canvas->sortingOrder});
    }
  }
  return hits;
}

void EventSystem::process() {
  // First, so that hits are tested against this frame's layout rather than the last one's.
  ui_.update();
  const Input& input = engine_.input();
  for (const Touch& touch : input.touches()) {
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    PointerEventData& data = pointers_[touch.fingerId];
    if (pressed) {
      // Starts the finger afresh. Setting the position here makes the first delta zero instead of
      // a jump from the origin.
      data = PointerEventData{};
      data.position = touch.position;
    }
    data.pointerId = touch.fingerId;
    // Before `processPointer`, whose release step would otherwise send a click for a canceled
    // touch.
    if (touch.phase == TouchPhase::Canceled) data.eligibleForClick = false;
    processPointer(data, touch.position, pressed, released, false);
    // `data` refers to this entry, so it may only be erased after its last use.
    if (released) pointers_.erase(touch.fingerId);
  }
  // Touches that also show up as the mouse were handled above; going on would deliver the same
  // gesture twice.
  if (input.touchesAsMouse() && input.touchCount() > 0) return;
  PointerEventData& mouse = pointers_[PointerEventData::kMouse];
  processPointer(mouse, input.mousePosition(), input.mouseButtonDown(0), input.mouseButtonUp(0),
                 true);
  // After `processPointer`, so the wheel goes to the object under the mouse in this frame.
  mouse.scrollDelta = input.mouseScrollDelta();
  if (mouse.scrollDelta.x != 0.0f || mouse.scrollDelta.y != 0.0f)
    executeHierarchy<ScrollHandler>(mouse.pointerEnter.get(), mouse, &ScrollHandler::onScroll);
}

// A press and release in the same frame are both handled, press first, so a quick tap still
// clicks; no drag step runs then.
void EventSystem::processPointer(PointerEventData& data, Vector2 position, bool pressed,
                                 bool released, bool hovers) {
  data.delta = position - data.position;
  data.position = position;
  const std::vector<RaycastHit> hits = raycastAll(position);
  data.currentRaycast = hits.empty() ? RaycastHit{} : hits.front();
  data.currentRaycast.screenPosition = position;
  GameObject* target = targetOf(hits);

  // A finger is over things only while it is down; the mouse always.
  if (hovers || !released) updateHover(data, target);
  if (pressed) press(data, target);
  if (released) {
    release(data, target);
    // A lifted finger is over nothing, so everything it was over gets its exit, after the release
    // events.
    if (!hovers) updateHover(data, nullptr);
  } else {
    drag(data);
  }
}

// Compares the target and its ancestors with the last such list. Moving between two children of
// one panel sends exit to one and enter to the other, but nothing to the panel, which is in both
// lists.
void EventSystem::updateHover(PointerEventData& data, GameObject* target) {
  std::vector<WeakRef<GameObject>> now;
  for (GameObject* at = target; at; at = at->parent()) now.push_back(at);
  auto contains = [](const std::vector<WeakRef<GameObject>>& list, GameObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [object](const auto& ref) { return ref.get() == object; });
  };
  // The new state is stored before any handler runs, and the loops use local lists, so a handler
  // sees current data and cannot disturb the iteration.
  const std::vector<WeakRef<GameObject>> before = std::exchange(data.hovered, now);
  data.pointerEnter = target;
  for (const auto& ref : before)
    if (GameObject* left = ref.get(); left && !contains(now, left))
      execute<PointerExitHandler>(left, data, &PointerExitHandler::onPointerExit);
  for (const auto& ref : now)
    if (GameObject* entered = ref.get(); entered && !contains(before, entered))
      execute<PointerEnterHandler>(entered, data, &PointerEnterHandler::onPointerEnter);
}

void EventSystem::press(PointerEventData& data, GameObject* target) {
  // These defaults are set before the handlers below are called, so a handler can override them,
  // for example by clearing `useDragThreshold`.
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pressRaycast = data.currentRaycast;

  GameObject* pressed =
      executeHierarchy<PointerDownHandler>(target, data, &PointerDownHandler::onPointerDown);
  // An object that only handles clicks takes no press event but must still be remembered, or
  // `release` would have nothing to click.
  if (!pressed) pressed = handlerAbove<PointerClickHandler>(target);
  const double now = engine_.time().time();
  const bool again = pressed && pressed == data.rawPointerPress.get() &&
                     now - data.clickTime < kDoubleClickSeconds;
  data.clickCount = again ? data.clickCount + 1 : 1;
  data.clickTime = now;
  data.pointerPress = pressed;
  data.rawPointerPress = target;
  // Looked up apart from the press, so a press on a button inside a scroll area can still drag the
  // area.
  data.pointerDrag = handlerAbove<DragHandler>(target);
  execute<InitializePotentialDragHandler>(
      data.pointerDrag.get(), data, &InitializePotentialDragHandler::onInitializePotentialDrag);
}

void EventSystem::drag(PointerEventData& data) {
  GameObject* dragged = data.pointerDrag.get();
  if (!dragged || !data.isMoving()) return;
  if (!data.dragging) {
    // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100, which
    // is not below 100, so the drag begins. Once `dragging` is set the distance no longer matters.
    const float moved = sqrLength(data.position - data.pressPosition);
    if (data.useDragThreshold && moved < dragThreshold * dragThreshold) return;
    execute<BeginDragHandler>(dragged, data, &BeginDragHandler::onBeginDrag);
    data.dragging = true;
  }
  // The drag takes the press over: what was pressed lets go and will not be clicked.
  if (GameObject* pressed = data.pointerPress.get(); pressed != dragged) {
    // When one object takes both press and drag this is skipped, and it keeps its press until the
    // release.
    execute<PointerUpHandler>(pressed, data, &PointerUpHandler::onPointerUp);
    data.eligibleForClick = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
  }
  execute<DragHandler>(dragged, data, &DragHandler::onDrag);
}

void EventSystem::release(PointerEventData& data, GameObject* target) {
  GameObject* pressed = data.pointerPress.get();
  execute<PointerUpHandler>(pressed, data, &PointerUpHandler::onPointerUp);
  // The click handler is looked up again from the object now under the pointer: released
  // elsewhere, the pressed object gets its up event but no click.
  if (pressed && data.eligibleForClick && pressed == handlerAbove<PointerClickHandler>(target))
    execute<PointerClickHandler>(pressed, data, &PointerClickHandler::onPointerClick);
  if (data.dragging)
    execute<EndDragHandler>(data.pointerDrag.get(), data, &EndDragHandler::onEndDrag);
  // The mouse's entry outlives the release, so a press or drag left here would carry on into later
  // frames.
  data.pointerPress.reset();
  data.pointerDrag.reset();
  data.eligibleForClick = false;
  data.dragging = false;
}

}  // namespace engine::ui
