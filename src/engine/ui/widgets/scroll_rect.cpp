/*
 * Moves a content rectangle behind a view by drag, wheel, code or glide, and brings it back when
 * it leaves an edge uncovered. The view's and content's bounds are cached in the view's space and
 * hold only for the content's current position, so they are refreshed before a correction is
 * worked out and after each move. Input handlers move the content at once; the frame step then
 * applies spring and glide, measures the drag's speed and reports changes.
 */
#include "engine/ui/widgets/scroll_rect.hpp"

#include <cmath>
#include <limits>

#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

namespace {

// The resistance of an elastic edge: the further past it, the less the content follows.
float rubberDelta(float overStretching, float viewSize) {
  // Also keeps the division below away from zero. The result nears viewSize without reaching it:
  // 100 past the edge of a 500 view gives (1 - 1 / 1.11) × 500, about 50.
  if (viewSize <= 0) return 0;
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the same easing every frame rate).
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates e^-x without calling exp: at x = 1 the divisor is 2.715, close to e.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (result > target)) {  // never past the target
    result = target;
    speed = 0;
  }
  return result;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* view = viewport.get()) return view;
  return rectTransform();
}

void ScrollRect::updateBounds() {
  RectTransform* view = viewRect();
  RectTransform* moving = content.get();
  if (!view || !moving) return;
  viewBounds_ = view->rect();
  // The content's corners in the view's space.
  Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 hi{-lo.x, -lo.y};
  for (const Vector3& corner : moving->worldCorners()) {
    const auto p = view->worldToLocal({corner.x, corner.y});
    if (!p) return;
    lo = {std::min(lo.x, p->x), std::min(lo.y, p->y)};
    hi = {std::max(hi.x, p->x), std::max(hi.y, p->y)};
  }
  contentBounds_ = Rect::fromMinMax(lo, hi);
  // Content smaller than the view counts as the view's size, placed by its pivot, so that a
  // short list rests at its start rather than anywhere.
  for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    const float excess = along(viewBounds_.size(), axis) - along(contentBounds_.size(), axis);
    if (excess <= 0) continue;
    // With the half taken off below, the lower edge moves down by excess × pivot. A list 300 high
    // with pivot y 1 in a 500 view has excess 200 and shift 100, so y drops by 200: the top edge
    // stays and the room is added below.
    const float shift = excess * (along(moving->pivot(), axis) - 0.5f);
    if (axis == Axis::Horizontal) {
      contentBounds_.x -= excess * 0.5f + shift;
      contentBounds_.width = viewBounds_.width;
    } else {
      contentBounds_.y -= excess * 0.5f + shift;
      contentBounds_.height = viewBounds_.height;
    }
  }
}

// The correction that brings the content, once moved by `delta`, back over the view. With a view
// from 0 to 500 and content from -400 to 500, a delta of -50 puts the top at 450 and gives +50.
// The padding in updateBounds makes the content at least as large as the view, so both edges of an
// axis cannot fall short at once.
Vector2 ScrollRect::offsetFor(Vector2 delta) const {
  Vector2 offset;
  if (movementType == Movement::Unrestricted) return offset;
  const Vector2 min = contentBounds_.min() + delta, max = contentBounds_.max() + delta;
  if (horizontal) {
    if (min.x > viewBounds_.x)
      offset.x = viewBounds_.x - min.x;
    else if (max.x < viewBounds_.x + viewBounds_.width)
      offset.x = viewBounds_.x + viewBounds_.width - max.x;
  }
  if (vertical) {
    if (max.y < viewBounds_.y + viewBounds_.height)
      offset.y = viewBounds_.y + viewBounds_.height - max.y;
    else if (min.y > viewBounds_.y)
      offset.y = viewBounds_.y - min.y;
  }
  return offset;
}

void ScrollRect::setContentPosition(Vector2 position) {
  RectTransform* moving = content.get();
  if (!moving) return;
  const Vector2 now = moving->anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position == now) return;
  moving->setAnchoredPosition(position);
  updateBounds();
}

float ScrollRect::normalizedPosition(Axis axis) {
  UiSystem::of(engine()).updateLayout();
  updateBounds();
  const float contentSize = along(contentBounds_.size(), axis),
              viewSize = along(viewBounds_.size(), axis);
  const float viewMin = along(viewBounds_.min(), axis),
              contentMin = along(contentBounds_.min(), axis);
  // Nothing is hidden, so there is no range to divide by.
  if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
  // 0 shows the left or lower end, 1 the other: content 1500 high whose lower edge lies 400 below
  // that of a 500 view gives 400 / 1000 = 0.4.
  return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::setNormalizedPosition(Axis axis, float value) {
  RectTransform* moving = content.get();
  if (!moving) return;
  UiSystem::of(engine()).updateLayout();
  updateBounds();
  const float hidden = along(contentBounds_.size(), axis) - along(viewBounds_.size(), axis);
  const float wantedMin = along(viewBounds_.min(), axis) - value * hidden;
  Vector2 position = moving->anchoredPosition();
  setAlong(position, axis, along(position, axis) + wantedMin - along(contentBounds_.min(), axis));
  // Written directly rather than through setContentPosition, so code can also place an axis on
  // which dragging and the wheel are switched off.
  moving->setAnchoredPosition(position);
  setAlong(velocity_, axis, 0.0f);
  updateBounds();
}

Vector2 ScrollRect::normalizedPosition() {
  return {normalizedPosition(Axis::Horizontal), normalizedPosition(Axis::Vertical)};
}

// Ends a glide before any drag starts. Content past an elastic edge still springs back, since
// onFrame also acts on a non-zero offset.
void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

bool ScrollRect::startDrag(const PointerEventData& data) {
  RectTransform* view = viewRect();
  RectTransform* moving = content.get();
  if (!view || !moving) return false;
  const auto local = screenToLocal(*view, data.position);
  if (!local) return false;
  UiSystem::of(engine()).updateLayout();
  updateBounds();
  // The two starts belong together: onDrag adds the pointer's whole way since here to
  // contentStart_, so an elastic edge's resistance does not pile up from event to event.
  pointerStart_ = *local;
  contentStart_ = moving->anchoredPosition();
  dragging_ = true;
  return true;
}

void ScrollRect::onBeginDrag(PointerEventData& data) { startDrag(data); }

void ScrollRect::onDrag(PointerEventData& data) {
  // Switched on again in the middle of a drag: follow the finger from here.
  if (!dragging_) {
    startDrag(data);
    return;
  }
  RectTransform* view = viewRect();
  RectTransform* moving = content.get();
  if (!view || !moving) return;
  const auto local = screenToLocal(*view, data.position);
  if (!local) return;
  updateBounds();
  Vector2 position = contentStart_ + (*local - pointerStart_);
  const Vector2 offset = offsetFor(position - moving->anchoredPosition());
  position = position + offset;
  // The position now rests at the edge, and elastic movement gives part of the overshoot back.
  // Pulled 100 too far right in a 500 view, offset.x is -100 and rubberDelta about -50, so the
  // content ends about 50 past the edge.
  if (movementType == Movement::Elastic) {
    if (offset.x != 0) position.x -= rubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= rubberDelta(offset.y, viewBounds_.height);
  }
  setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::onScroll(PointerEventData& data) {
  RectTransform* moving = content.get();
  if (!moving) return;
  UiSystem::of(engine()).updateLayout();
  updateBounds();
  // The wheel reveals what lies in its direction: the content moves the other way. A list that
  // scrolls one way only takes either wheel.
  Vector2 delta = -data.scrollDelta;
  // The sign flips because right is positive but down is negative: a wheel x of 1 makes delta.x -1
  // and then delta.y 1, which moves the content up and shows what lies below.
  if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta = {0, -delta.x};
  if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta = {-delta.y, 0};
  Vector2 position = moving->anchoredPosition() + delta * scrollSensitivity;
  // Elastic content stops at the edge here too; the wheel gets no overshoot.
  if (movementType != Movement::Unrestricted)
    position = position + offsetFor(position - moving->anchoredPosition());
  setContentPosition(position);
}

void ScrollRect::onEnabledChanged(bool) {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::onFrame() {
  RectTransform* moving = content.get();
  if (!enabled() || !moving) return;
  updateBounds();
  const float dt = engine().time().deltaTime();
  const Vector2 offset = offsetFor({0, 0});
  if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = moving->anchoredPosition();
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
      float speed = along(velocity_, axis);
      if (movementType == Movement::Elastic && along(offset, axis) != 0) {
        const float from = along(position, axis);
        setAlong(position, axis,
                 smoothDamp(from, from + along(offset, axis), speed, elasticity, dt));
        if (std::abs(speed) < 1) speed = 0;
      } else if (inertia) {
        // The rate is the share of speed kept per second, whatever the frame rate: at 0.1, a speed
        // of 1000 falls to 100 after one second. The cut-off below ends the otherwise endless
        // tail.
        speed *= std::pow(decelerationRate, dt);
        if (std::abs(speed) < 1) speed = 0;
        setAlong(position, axis, along(position, axis) + speed * dt);
      } else {
        speed = 0;
      }
      setAlong(velocity_, axis, speed);
    }
    if (movementType == Movement::Clamped)
      position = position + offsetFor(position - moving->anchoredPosition());
    setContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    const Vector2 measured = (moving->anchoredPosition() - previousPosition_) / dt;
    // Moves a fifth of the way to the measured speed at a dt of 0.02 and all the way from 0.1 up,
    // so one uneven short frame does not decide the glide after release.
    velocity_ = velocity_ + (measured - velocity_) * std::min(1.0f, dt * 10.0f);
  }
  if (viewBounds_ != previousView_ || contentBounds_ != previousContent_ ||
      moving->anchoredPosition() != previousPosition_)
    onValueChanged.invoke(normalizedPosition());
  // Listeners may have moved the content; storing bounds and position after them keeps their own
  // change from being reported again next frame.
  updateBounds();
  previousView_ = viewBounds_;
  previousContent_ = contentBounds_;
  previousPosition_ = moving->anchoredPosition();
}

}  // namespace engine::ui
