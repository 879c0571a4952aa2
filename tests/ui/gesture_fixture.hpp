/*
 * Drives one view through scripted touches and turns what its gesture detector reports into
 * comparable text lines. On each frame, play injects the touches due at that time and then steps
 * the engine. GestureView keeps every event it is handed and passes it to its detector, whose
 * listener appends lines to the caller's log. The log is held by reference, so it must outlive the
 * view.
 */
#pragma once
// A view with a gesture detector whose listener writes every gesture into a log, and scripts of
// touches at chosen milliseconds, stepped in frames of 10 ms.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/engine_fixture.hpp"
#include "ui/gesture_detector.hpp"
#include "ui/view.hpp"

namespace quorvel::testing {

using tavo::base::support::GestureDetector;
using tavo::base::support::MotionEvent;
using tavo::base::support::SimpleOnGestureListener;
using tavo::base::support::View;

// Milliseconds since the script's first frame.
inline int64_t sinceStart(int64_t wallMillis) {
  // The extra 10 is the frame that the first step adds to the clock, so a wall time of
  // kStartMillis + 10 becomes 0. This holds only for a driver with 10 ms frames.
  return wallMillis - EngineDriver::kStartMillis - 10;
}

class GestureView : public View {
 public:
  GestureView(std::vector<std::string>& log, bool doubleTaps = true)
      : log_(log), doubleTaps_(doubleTaps) {}

  bool OnTouchEvent(const MotionEvent& e) override {
    // Recorded before the detector sees it, so events also holds what the detector declines.
    // Without a detector the event counts as not handled.
    events.push_back(e);
    return detector ? detector->onTouchEvent(e) : false;
  }

  std::unique_ptr<GestureDetector> detector;
  std::shared_ptr<SimpleOnGestureListener> listener;
  std::vector<MotionEvent> events;

 protected:
  void onCreated() override {
    View::onCreated();
    listener = std::make_shared<SimpleOnGestureListener>();
    const auto note = [this](const std::string& what, const MotionEvent* e = nullptr) {
      std::string line = what;
      // The event's own time stands in parentheses and the time of the call after the @: an event
      // from 20 ms reported at 320 ms ends in "(20)@320".
      if (e) line += "(" + std::to_string(sinceStart(e->GetEventTime())) + ")";
      log_.push_back(line + "@" + std::to_string(sinceStart(engine::WallClock::nowMillis())));
    };
    listener->onDown = [=](const MotionEvent&) { return note("down"), true; };
    listener->onSingleTapUp = [=](const MotionEvent&) { return note("tap"), true; };
    listener->onFling = [=](const MotionEvent&, const MotionEvent&, float, float) {
      return note("fling"), true;
    };
    listener->onLongPress = [=](const MotionEvent& e) { note("long", &e); };
    listener->onSingleTapConfirmed = [=](const MotionEvent& e) {
      return note("confirmed", &e), true;
    };
    listener->onDoubleTap = [=](const MotionEvent& e) { return note("double", &e), true; };
    listener->onScroll = [=](const MotionEvent&, const MotionEvent&, float dx, float dy) {
      // The casts cut toward zero, so a distance of -3.7 is logged as -3.
      return note("scroll " + std::to_string(int(dx)) + "," + std::to_string(int(dy))), true;
    };
    detector = std::make_unique<GestureDetector>(*this, listener);
    if (!doubleTaps_) detector->SetOnDoubleTapListener(nullptr);
  }

 private:
  std::vector<std::string>& log_;
  bool doubleTaps_;
};

// One finger's script: where it touches, moves and lifts, at milliseconds multiple of 10.
struct Touch {
  enum Kind { Down, Move, Up, MouseDown, MouseUp } kind;
  int64_t at;
  float x = 100, y = 100;
};

// Steps the frames of the script and some after; the first frame is at 0 ms.
inline void play(EngineDriver& driver, const std::vector<Touch>& script, int64_t until) {
  engine::Input& input = driver.input();
  // The end is included: until = 30 steps four frames, at 0, 10, 20 and 30.
  for (int64_t now = 0; now <= until; now += 10) {
    for (const Touch& t : script) {
      // A touch at 15 matches no frame and is silently skipped, as is one later than until.
      if (t.at != now) continue;
      switch (t.kind) {
        case Touch::Down:
          input.injectTouchDown(0, {t.x, t.y});
          break;
        case Touch::Move:
          input.injectTouchMove(0, {t.x, t.y});
          break;
        case Touch::Up:
          input.injectTouchUp(0, {t.x, t.y});
          break;
        case Touch::MouseDown:
          // The pointer is moved first so that the button changes at the touch's position.
          input.injectMouseMove({t.x, t.y});
          input.injectMouseButton(0, true);
          break;
        case Touch::MouseUp:
          input.injectMouseMove({t.x, t.y});
          input.injectMouseButton(0, false);
          break;
      }
    }
    driver.step();
  }
}

}  // namespace quorvel::testing
