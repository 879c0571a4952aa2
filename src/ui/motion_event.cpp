/*
 * Turns one frame's input into an event record that stays fixed. Each constructor completes an
 * EventTarget and then moves it behind a shared pointer to const, which lets copies of the event
 * share it. A touch event carries the frame's touch list and a mouse event carries none; the
 * position, count and id lookups use that to choose between a list entry and a fallback.
 */
#include "ui/motion_event.hpp"

#include "engine/wall_clock.hpp"

namespace tavo::base::support {
namespace {

int32_t actionOf(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began:
      return MotionEvent::ACTION_DOWN;
    case engine::TouchPhase::Moved:
      return MotionEvent::ACTION_MOVE;
    case engine::TouchPhase::Stationary:
      return MotionEvent::ACTION_STATIONARY;
    case engine::TouchPhase::Ended:
      return MotionEvent::ACTION_UP;
    case engine::TouchPhase::Canceled:
      return MotionEvent::ACTION_CANCEL;
  }
  return -1;
}

}  // namespace

MotionEvent::MotionEvent(const engine::Input& input) {
  EventTarget target;
  const auto any = [&](bool (engine::Input::*went)(int) const) {
    return (input.*went)(0) || (input.*went)(1) || (input.*went)(2);
  };
  // Down is tested first, so a press and a release in the same frame are reported as down; with
  // neither, the action stays -1.
  if (any(&engine::Input::mouseButtonDown))
    target.action = ACTION_DOWN;
  else if (any(&engine::Input::mouseButtonUp))
    target.action = ACTION_UP;
  target.position = input.mousePosition();
  target.timeStamp = engine::WallClock::nowMillis();
  eventTarget = std::make_shared<const EventTarget>(std::move(target));
}

MotionEvent::MotionEvent(const engine::Input& input, int32_t i) : index(i) {
  EventTarget target;
  // Filled before the index check, so an event with an index outside the list still has the
  // touches, though its time stays 0.
  target.changedTouches = input.touches();
  if (i >= 0 && i < input.touchCount()) {
    const engine::Touch& touch = input.touches()[size_t(i)];
    target.position = touch.position;
    target.timeStamp = engine::WallClock::nowMillis();
    target.action = actionOf(touch.phase);
  }
  eventTarget = std::make_shared<const EventTarget>(std::move(target));
}

MotionEvent::MotionEvent(EventTarget target, int32_t i)
    : eventTarget(std::make_shared<const EventTarget>(std::move(target))), index(i) {}

std::string MotionEvent::GetActionName() const {
  switch (GetAction()) {
    case ACTION_DOWN:
      return "down";
    case ACTION_UP:
      return "up";
    case ACTION_MOVE:
      return "move";
    case ACTION_CANCEL:
      return "cancel";
    case ACTION_STATIONARY:
      return "stationary";
    default:
      return "";
  }
}

Vector2 MotionEvent::positionOf(int32_t i) const {
  const auto& touches = eventTarget->changedTouches;
  if (touches && i >= 0 && size_t(i) < touches->size()) return (*touches)[size_t(i)].position;
  return eventTarget->position;
}

int32_t MotionEvent::GetPointerCount() const {
  const auto& touches = eventTarget->changedTouches;
  // An empty list counts 0 pointers; a missing one counts 1, the mouse.
  return touches ? int32_t(touches->size()) : 1;
}

// The argument is a place in the list, not a finger id: a lone touch with fingerId 3 is at index 0
// and yields 3.
int32_t MotionEvent::getPointerId(int32_t i) const {
  const auto& touches = eventTarget->changedTouches;
  return touches && i >= 0 && size_t(i) < touches->size() ? (*touches)[size_t(i)].fingerId : 0;
}

}  // namespace tavo::base::support
