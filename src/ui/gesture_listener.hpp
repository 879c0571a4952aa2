#pragma once
// What a GestureDetector tells: OnGestureListener (down, single tap up, scroll, long press,
// fling) and OnDoubleTapListener (confirmed single tap, double tap). SimpleOnGestureListener
// implements both with replaceable handlers that do nothing and return false until replaced.
// The detector never calls OnShowPress or OnDoubleTapEvent.
#include <functional>

#include "ui/motion_event.hpp"

namespace tavo::base::support {

class OnGestureListener {
 public:
  virtual ~OnGestureListener() = default;
  virtual bool OnDown(const MotionEvent& e) = 0;
  virtual void OnShowPress(const MotionEvent& e) = 0;
  virtual bool OnSingleTapUp(const MotionEvent& e) = 0;
  // The distances point from the new position back to the previous one.
  virtual bool OnScroll(const MotionEvent& e1, const MotionEvent& e2, float distanceX,
                        float distanceY) = 0;
  virtual void OnLongPress(const MotionEvent& e) = 0;
  // Pixels a second from the down to the up.
  virtual bool OnFling(const MotionEvent& e1, const MotionEvent& e2, float velocityX,
                       float velocityY) = 0;
};

class OnDoubleTapListener {
 public:
  virtual ~OnDoubleTapListener() = default;
  virtual bool OnSingleTapConfirmed(const MotionEvent& e) = 0;
  virtual bool OnDoubleTap(const MotionEvent& e) = 0;
  virtual bool OnDoubleTapEvent(const MotionEvent& e) = 0;
};

class SimpleOnGestureListener : public OnGestureListener, public OnDoubleTapListener {
 public:
  using Event = std::function<bool(const MotionEvent&)>;
  using EventNotice = std::function<void(const MotionEvent&)>;
  using Pair = std::function<bool(const MotionEvent&, const MotionEvent&, float, float)>;

  Event onDown = none;
  EventNotice onShowPress = nothing;
  Event onSingleTapUp = none;
  Pair onScroll = nonePair;
  EventNotice onLongPress = nothing;
  Pair onFling = nonePair;
  Event onSingleTapConfirmed = none;
  Event onDoubleTap = none;
  Event onDoubleTapEvent = none;

  bool OnDown(const MotionEvent& e) override { return onDown(e); }
  void OnShowPress(const MotionEvent& e) override { onShowPress(e); }
  bool OnSingleTapUp(const MotionEvent& e) override { return onSingleTapUp(e); }
  bool OnScroll(const MotionEvent& e1, const MotionEvent& e2, float dx, float dy) override {
    return onScroll(e1, e2, dx, dy);
  }
  void OnLongPress(const MotionEvent& e) override { onLongPress(e); }
  bool OnFling(const MotionEvent& e1, const MotionEvent& e2, float vx, float vy) override {
    return onFling(e1, e2, vx, vy);
  }
  bool OnSingleTapConfirmed(const MotionEvent& e) override { return onSingleTapConfirmed(e); }
  bool OnDoubleTap(const MotionEvent& e) override { return onDoubleTap(e); }
  bool OnDoubleTapEvent(const MotionEvent& e) override { return onDoubleTapEvent(e); }

 private:
  // The shared, stateless defaults.
  static bool none(const MotionEvent&) { return false; }
  static void nothing(const MotionEvent&) {}
  static bool nonePair(const MotionEvent&, const MotionEvent&, float, float) { return false; }
};

}  // namespace tavo::base::support
