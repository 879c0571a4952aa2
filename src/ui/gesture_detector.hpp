#pragma once
// Turns the touch events of one view into gestures: down, single tap up, confirmed single tap,
// double tap, long press, scroll and fling. Events of all fingers go to the same detector, which
// does not tell them apart.
//
// A tap is a down and an up less than maxTimeTapSingle apart that never moved maxTapMove pixels
// or more along either axis from the down. The first tap is reported at once (OnSingleTapUp)
// and arms a timer of timeoutTapDouble on the view's frame loop (game time). A next down stops
// the timer; when that touch is a tap too and its up comes less than maxTimeTapDouble after the
// first tap's up, OnDoubleTap gets the second up and no second OnSingleTapUp is reported. When
// the timer fires first, OnSingleTapConfirmed gets the first tap's up and the next tap starts
// afresh. A long press is reported only at the up, after more than minTimePressLong within the
// tap limit, and never while a first tap is pending. Every up that follows a down is also a
// fling, taps included. Event times are wall-clock milliseconds (engine::WallClock).
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/runtime/routine_handle.hpp"
#include "engine/runtime/weak_ref.hpp"
#include "ui/gesture_listener.hpp"
#include "ui/motion_event.hpp"

namespace tavo::base::support {

class View;

class GestureDetector : public engine::Trackable {
 public:
  // When the listener is also an OnDoubleTapListener, it hears double taps too.
  GestureDetector(View& context, std::shared_ptr<OnGestureListener> listener);
  ~GestureDetector() override;
  GestureDetector(const GestureDetector&) = delete;
  GestureDetector& operator=(const GestureDetector&) = delete;

  // What a view calls for every event; the listener's answer, false when it has none.
  bool onTouchEvent(const MotionEvent& e);
  void checkTap(const MotionEvent& e);
  // Forgets the gesture's down and last move.
  void resetState();
  void SetOnDoubleTapListener(std::shared_ptr<OnDoubleTapListener> listener) {
    doubleTapListener = std::move(listener);
  }

  bool IsEventTapFirst() const { return eventTapFirst.has_value(); }
  void SetEventTapFirst(const MotionEvent& e) { eventTapFirst = MotionEvent::Obtain(e); }
  void ClearEventTapFirst() { eventTapFirst.reset(); }
  bool IsTimeoutTapFirst() const { return bool(timeotTapFirst); }
  void SetTimeoutTapFirst();
  void ClearTimeoutTapFirst();

  float maxTapMove = 20.0f;        // pixels per axis, strictly less
  int64_t timeoutTapDouble = 150;  // ms after a first tap before it is confirmed
  int64_t minTimePressLong = 800;  // ms a long press must exceed
  int64_t maxTimeTapSingle = 500;  // ms from a tap's down to its up, strictly less
  int64_t maxTimeTapDouble = 500;  // ms from the first tap's up to the second's, strictly less

 private:
  void onTimeoutTapFirst();

  engine::WeakRef<View> context;
  std::shared_ptr<OnGestureListener> gestureListener;
  std::shared_ptr<OnDoubleTapListener> doubleTapListener;
  std::optional<MotionEvent> eventDown;
  std::optional<MotionEvent> eventMove;
  std::optional<MotionEvent> eventTapFirst;
  engine::RoutineHandle timeotTapFirst;
};

}  // namespace tavo::base::support
