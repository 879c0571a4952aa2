#pragma once
// One touch event of a view, in the manner of a mobile platform's motion events: what happened
// (down, up, move, ...), where on the screen and when. Made by the touch source of `View` from
// the frame's input, one event per change; copies share their data, which never changes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/input.hpp"
#include "support/point_2d.hpp"

namespace tavo::base::support {

class MotionEvent {
 public:
  static constexpr int32_t ACTION_DOWN = 0;  // a finger touched, or a mouse button went down
  static constexpr int32_t ACTION_UP = 1;    // a finger lifted, or a mouse button went up
  static constexpr int32_t ACTION_MOVE = 2;  // a known finger moved
  static constexpr int32_t ACTION_CANCEL = 3;
  static constexpr int32_t ACTION_WHEEL = 10;  // its distance is deltaY
  static constexpr int32_t ACTION_STATIONARY = 100;
  static constexpr int32_t ACTION_MASK = 255;

  struct EventTarget {
    // The frame's whole touch list when the event was made; none for a mouse event.
    std::optional<std::vector<engine::Touch>> changedTouches;
    Vector2 position;  // screen pixels, origin bottom-left
    float deltaY = 0.0f;
    int32_t action = -1;    // -1 until known
    int64_t timeStamp = 0;  // wall clock, milliseconds since the Unix epoch
  };

  // A mouse event: down when mouse button 0, 1 or 2 went down this frame, otherwise up when one
  // went up; at the mouse position, now.
  explicit MotionEvent(const engine::Input& input);
  // The event of the frame's touch at `index`. An index beyond the touch list keeps action -1.
  MotionEvent(const engine::Input& input, int32_t index);
  // An event made of its data.
  explicit MotionEvent(EventTarget target, int32_t index = 0);

  int32_t GetAction() const { return eventTarget->action; }
  // "down", "up", "move", "cancel", "stationary"; "" for any other action.
  std::string GetActionName() const;
  // The touch's position in the list (the event's own position for a mouse event or an index
  // outside the list), plus the offsets.
  float GetX() const { return GetX(index); }
  float GetY() const { return GetY(index); }
  float GetX(int32_t i) const { return positionOf(i).x + float(offsetX); }
  float GetY(int32_t i) const { return positionOf(i).y + float(offsetY); }
  Vector2 GetPosition() const { return eventTarget->position; }
  int64_t GetEventTime() const { return eventTarget->timeStamp; }
  float GetDeltaY() const { return eventTarget->deltaY; }
  int32_t GetPointerCount() const;
  int32_t GetActionIndex() const { return index; }
  // The finger id of touch i; 0 without a list (or outside it).
  int32_t getPointerId(int32_t i) const;
  // A shallow copy: the two share one EventTarget.
  static MotionEvent Obtain(const MotionEvent& e) { return e; }
  void Recycle() {}

  std::shared_ptr<const EventTarget> eventTarget;
  int32_t index = 0;
  int32_t offsetX = 0;
  int32_t offsetY = 0;

 private:
  Vector2 positionOf(int32_t i) const;
};

}  // namespace tavo::base::support
