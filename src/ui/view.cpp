/*
 * Turns the input state of each frame into calls of OnTouchEvent, the mouse button first and then
 * the touches in the engine's order. The map touchs carries the fingers from frame to frame: a
 * finger enters it when it begins, is updated when it moves and leaves it when it ends.
 */
#include "ui/view.hpp"

#include "engine/runtime/engine.hpp"

namespace tavo::base::support {

void View::onCreated() { engine().input().setTouchesAsMouse(false); }

void View::checkMotionEvent() {
  const engine::Input& input = engine().input();
  if (input.mouseButtonDown(0) || input.mouseButtonUp(0)) OnTouchEvent(MotionEvent(input));
  for (int32_t i = 0; i < input.touchCount(); ++i) {
    const engine::Touch& touch = input.touches()[size_t(i)];
    const auto known = touchs.find(touch.fingerId);
    if (known == touchs.end()) {
      if (touch.phase != engine::TouchPhase::Began) continue;  // a finger this view never saw begin
      touchs.emplace(touch.fingerId, touch);
      OnTouchEvent(MotionEvent(input, i));
      continue;
    }
    switch (touch.phase) {
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        // Removed before the event goes out, so the finger is already unknown while the view
        // handles its end.
        touchs.erase(known);
        OnTouchEvent(MotionEvent(input, i));
        break;
      case engine::TouchPhase::Moved: {
        // The engine may call a finger moved that stayed where it was: no event then.
        const float dx = touch.position.x - known->second.position.x,
                    dy = touch.position.y - known->second.position.y;
        // The limit is on the squared distance, so it stands for a move of 0.00001. A skipped move
        // leaves the stored touch alone, so tiny steps add up until they count.
        if (dx * dx + dy * dy < 1e-10f) break;
        known->second = touch;
        OnTouchEvent(MotionEvent(input, i));
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace tavo::base::support
