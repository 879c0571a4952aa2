/*
 * Turns injected events into one steady input snapshot per frame. The inject methods only queue;
 * takeSnapshot clears the last frame's changes and applies queued events in order until one would
 * change the same finger or button twice, so a press and release that arrive together are seen in
 * two frames. One finger at a time can also act as the mouse: mouseFinger_ holds its id, or a
 * negative value for none, and button 0 follows it.
 */
#include "engine/runtime/input.hpp"

#include <algorithm>

namespace engine {

// Which fingers and buttons already changed state in the snapshot being built.
struct Input::FrameChanges {
  std::vector<int32_t> fingers;
  std::array<bool, kMouseButtons> buttons{};
  bool changed(int32_t finger) const {
    return std::find(fingers.begin(), fingers.end(), finger) != fingers.end();
  }
};

bool Input::mouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && wentDown_[button];
}
bool Input::mouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && wentUp_[button];
}
bool Input::mouseButtonHeld(int button) const {
  return button >= 0 && button < kMouseButtons && held_[button];
}

void Input::injectTouchDown(int32_t fingerId, Vector2 position) {
  pending_.push_back({Event::Kind::TouchDown, fingerId, true, position});
}
void Input::injectTouchMove(int32_t fingerId, Vector2 position) {
  pending_.push_back({Event::Kind::TouchMove, fingerId, false, position});
}
void Input::injectTouchUp(int32_t fingerId, Vector2 position) {
  pending_.push_back({Event::Kind::TouchUp, fingerId, false, position});
}
void Input::injectTouchCancel(int32_t fingerId) {
  pending_.push_back({Event::Kind::TouchCancel, fingerId, false, {}});
}
void Input::injectMouseMove(Vector2 position) {
  pending_.push_back({Event::Kind::MouseMove, 0, false, position});
}
void Input::injectMouseButton(int button, bool down) {
  pending_.push_back({Event::Kind::MouseButton, button, down, {}});
}
void Input::injectWheel(Vector2 delta) {
  pending_.push_back({Event::Kind::Wheel, 0, false, delta});
}
void Input::injectBackReleased() { pending_.push_back({Event::Kind::Back, 0, false, {}}); }

// An ended touch stays visible for one snapshot and is removed at the start of the next, which
// frees its finger id. Held buttons and the mouse position are lasting state and carry over.
void Input::takeSnapshot() {
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  wentDown_ = {};
  wentUp_ = {};
  scrollDelta_ = {};
  backReleased_ = false;

  // In order; the first event that would change something a second time waits, with all after
  // it, for the next frame.
  FrameChanges changes;
  // With button 0 up and down, up, down queued, only the first is used now; the up comes in the
  // next snapshot and the second down in the one after.
  size_t used = 0;
  while (used < pending_.size() && apply(pending_[used], changes)) ++used;
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
}

// True means the event is used up, even if it was dropped; false stops the snapshot there. A false
// must come before any state is changed, because the same event is applied again next frame.
bool Input::apply(const Event& event, FrameChanges& changes) {
  switch (event.kind) {
    case Event::Kind::MouseMove:
      mousePosition_ = event.value;
      return true;
    case Event::Kind::MouseButton:
      return applyMouseButton(event.id, event.down, changes);
    case Event::Kind::Wheel:
      // Wheel events add up and never wait: (0, 1) and (0, 2) in one frame read as (0, 3).
      scrollDelta_ = {scrollDelta_.x + event.value.x, scrollDelta_.y + event.value.y};
      return true;
    case Event::Kind::Back:
      if (backReleased_) return false;
      backReleased_ = true;
      return true;
    default:
      return applyTouch(event, changes);
  }
}

bool Input::applyTouch(const Event& event, FrameChanges& changes) {
  Touch* touch = touchOf(event.id);
  const bool ended =
      touch && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled);
  // A known touch counts as the mouse if it is the mouse finger, a new one if no finger holds that
  // role yet.
  const bool asMouse = touchesAsMouse_ && (touch ? mouseFinger_ == event.id : mouseFinger_ < 0);
  switch (event.kind) {
    case Event::Kind::TouchDown:
      if (ended) return false;  // the same finger id again: next frame
      if (touch) {              // already down: take it as a move
        return applyTouch({Event::Kind::TouchMove, event.id, false, event.value}, changes);
      }
      // Happens when the mouse finger lifts and another lands in the same frame: button 0 has
      // already changed, so the whole touch waits rather than begin without its press.
      if (asMouse && changes.buttons[0]) return false;
      touches_.push_back({event.id, TouchPhase::Began, event.value});
      changes.fingers.push_back(event.id);
      if (asMouse) {
        mouseFinger_ = event.id;
        mousePosition_ = event.value;
        applyMouseButton(0, true, changes);
      }
      return true;
    case Event::Kind::TouchMove:
      if (!touch || ended) return true;  // nothing to move: dropped
      // A touch that began in this snapshot stays Began even if it moves, so its start is not
      // lost; the position is still updated.
      if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
      touch->position = event.value;
      if (mouseFinger_ == event.id) mousePosition_ = event.value;
      return true;
    default: {  // up or cancel
      if (!touch || ended) return true;
      if (changes.changed(event.id)) return false;  // it began this frame: let that be seen alone
      const bool mouseFinger = mouseFinger_ == event.id;
      // Button 0 may have changed through a mouse event although the finger itself did not, so
      // this needs its own check.
      if (mouseFinger && changes.buttons[0]) return false;
      touch->phase = event.kind == Event::Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      // A cancel carries no position, so the touch, and the mouse with it, keeps the last known
      // one.
      if (event.kind == Event::Kind::TouchUp) touch->position = event.value;
      changes.fingers.push_back(event.id);
      if (mouseFinger) {
        mouseFinger_ = -1;
        mousePosition_ = touch->position;
        applyMouseButton(0, false, changes);
      }
      return true;
    }
  }
}

bool Input::applyMouseButton(int button, bool down, FrameChanges& changes) {
  // A repeated state, such as down while already held, is dropped before the check below, so it
  // never holds up the queue.
  if (button < 0 || button >= kMouseButtons || held_[button] == down) return true;  // dropped
  if (changes.buttons[button]) return false;
  changes.buttons[button] = true;
  held_[button] = down;
  (down ? wentDown_ : wentUp_)[button] = true;
  return true;
}

// The pointer is good only until touches_ grows or shrinks. A finger that ended in this snapshot
// is still found, which is how applyTouch knows to make its next down wait.
Touch* Input::touchOf(int32_t fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

}  // namespace engine
