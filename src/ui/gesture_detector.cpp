/*
 * Runs a small state machine over a view's touch events. eventDown marks a touch in progress,
 * eventMove its last move, and eventTapFirst with its timer a tap that may still become a double
 * tap. Down, move and up events pass through checkTap, which settles taps and long presses, before
 * they are reported as down, scroll or fling. Listeners may reset the detector from inside a call,
 * so the code hands them copies and tests eventDown again after checkTap.
 */
#include "ui/gesture_detector.hpp"

#include <cmath>

#include "parallel/ext_scene_component.hpp"
#include "ui/view.hpp"

namespace tavo::base::support {

// The cast reads the gestureListener member, as the parameter has been moved from by then;
// gestureListener must therefore stay declared before doubleTapListener.
GestureDetector::GestureDetector(View& view, std::shared_ptr<OnGestureListener> listener)
    : context(&view),
      gestureListener(std::move(listener)),
      doubleTapListener(std::dynamic_pointer_cast<OnDoubleTapListener>(gestureListener)) {}

GestureDetector::~GestureDetector() { ClearTimeoutTapFirst(); }

void GestureDetector::resetState() {
  eventDown.reset();
  eventMove.reset();
}

bool GestureDetector::onTouchEvent(const MotionEvent& e) {
  if (!gestureListener) return false;
  switch (e.GetAction()) {
    case MotionEvent::ACTION_DOWN: {
      checkTap(e);
      resetState();
      eventDown = MotionEvent::Obtain(e);
      const MotionEvent down = *eventDown;  // the listener may reset the detector
      return gestureListener->OnDown(down);
    }
    case MotionEvent::ACTION_UP: {
      if (!eventDown) return false;
      checkTap(e);
      if (!eventDown) return false;  // a listener of the tap reset the detector
      const MotionEvent down = *eventDown;
      // Velocity is the average over the whole touch in pixels per second: 300 pixels to the right
      // in 200 ms give 300 / 0.2 = 1500.
      const double seconds = double(e.GetEventTime() - down.GetEventTime()) / 1000.0;
      const auto velocityX = float(double(e.GetX() - down.GetX()) / seconds);
      const auto velocityY = float(double(e.GetY() - down.GetY()) / seconds);
      const bool result = gestureListener->OnFling(down, e, velocityX, velocityY);
      resetState();
      return result;
    }
    case MotionEvent::ACTION_MOVE: {
      bool result = false;
      if (eventDown) {
        checkTap(e);
        if (eventDown) {
          const MotionEvent down = *eventDown;
          // The first move is measured from the down, later ones from the move before. Distances
          // are previous minus current, so going from x 100 to 90 reports 10.
          const MotionEvent previous = eventMove ? *eventMove : down;
          result = gestureListener->OnScroll(down, e, previous.GetX() - e.GetX(),
                                             previous.GetY() - e.GetY());
        }
      }
      eventMove = MotionEvent::Obtain(e);
      return result;
    }
    case MotionEvent::ACTION_WHEEL:
      return gestureListener->OnScroll(e, e, e.GetDeltaY(), e.GetDeltaY());
    default:
      return false;
  }
}

void GestureDetector::checkTap(const MotionEvent& e) {
  if (e.GetAction() == MotionEvent::ACTION_DOWN) {
    ClearTimeoutTapFirst();  // a pending first tap stays pending
    return;
  }
  if (!eventDown) return;
  const MotionEvent down = *eventDown;
  const int64_t dt = e.GetEventTime() - down.GetEventTime();
  const bool withinTap = std::abs(e.GetX() - down.GetX()) < maxTapMove &&
                         std::abs(e.GetY() - down.GetY()) < maxTapMove;
  if (!withinTap) {
    ClearTimeoutTapFirst();
    ClearEventTapFirst();
    return;
  }
  const bool up = e.GetAction() == MotionEvent::ACTION_UP;
  if (dt < maxTimeTapSingle) {
    if (!up) return;
    if (IsEventTapFirst()) {
      const int64_t sinceFirst = e.GetEventTime() - eventTapFirst->GetEventTime();
      // A second tap uses up the first even when it comes too late: an up 600 ms after the first
      // reports no double tap and starts no new pair.
      ClearTimeoutTapFirst();
      ClearEventTapFirst();
      if (doubleTapListener && sinceFirst < maxTimeTapDouble) doubleTapListener->OnDoubleTap(e);
      return;
    }
    // The tap is stored and its timer armed before the listener hears of it, so a listener that
    // clears them has the last word.
    SetEventTapFirst(e);
    SetTimeoutTapFirst();
    gestureListener->OnSingleTapUp(e);
    return;
  }
  // With the default limits, an up from 500 to 800 ms after the down is neither a tap nor a long
  // press.
  if (dt > minTimePressLong && up && !IsEventTapFirst()) gestureListener->OnLongPress(down);
}

void GestureDetector::SetTimeoutTapFirst() {
  ClearTimeoutTapFirst();
  if (View* view = context.get())
    timeotTapFirst = ExtSceneComponent::StartTimeout(
        *view, parallel::Action::bind(this, &GestureDetector::onTimeoutTapFirst), timeoutTapDouble);
}

void GestureDetector::ClearTimeoutTapFirst() {
  if (View* view = context.get(); view && timeotTapFirst)
    ExtSceneComponent::ClearTimeout(*view, timeotTapFirst);
  timeotTapFirst = {};
}

void GestureDetector::onTimeoutTapFirst() {
  timeotTapFirst = {};
  // Copied and cleared before the call, so the listener already finds the detector ready for a
  // fresh tap.
  const std::optional<MotionEvent> first = eventTapFirst;
  ClearEventTapFirst();
  if (doubleTapListener && first) doubleTapListener->OnSingleTapConfirmed(*first);
}

}  // namespace tavo::base::support
