#pragma once
// The base of every view that wants touch events. Each frame its touch source compares the
// frame's touches with the fingers it knows and delivers one MotionEvent per change to
// OnTouchEvent: a finger that began, moved to a new position, ended or was cancelled, and a
// press or release of mouse button 0 (a mouse event). A view that overrides onCreated or onFrame
// calls the View's first.
#include <cstdint>
#include <map>

#include "engine/runtime/component.hpp"
#include "engine/runtime/input.hpp"
#include "ui/motion_event.hpp"

namespace tavo::base::support {

class View : public engine::Component {
 public:
  // What the view does with an event; the answer is not used. The base class does nothing.
  virtual bool OnTouchEvent(const MotionEvent& e) {
    (void)e;
    return false;
  }

 protected:
  // Touches reach views as touches only: the engine's option of also reporting the first
  // finger as the mouse is switched off.
  void onCreated() override;
  void onFrame() override { checkMotionEvent(); }
  // The touch source, once per frame.
  void checkMotionEvent();

  // The last touch reported for each finger, by finger id.
  std::map<int32_t, engine::Touch> touchs;
};

}  // namespace tavo::base::support
