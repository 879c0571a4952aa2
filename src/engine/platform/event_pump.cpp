/*
 * Drains SDL's event queue and passes each event on as raw input, a focus or pause change, or a
 * request to quit. One switch sorts the events and leaves window and finger events to their own
 * handlers. Positions are converted to pixels with y up before they reach the input. The finger
 * map lasts across calls, so a touch keeps its small id from press to lift.
 */
#include "engine/platform/event_pump.hpp"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// SDL's left, middle and right buttons to the engine's 0 left, 1 right, 2 middle.
int engineButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Other buttons, such as the side ones, give -1, which the caller drops.
    default: return -1;
  }
}

}  // namespace

void EventPump::pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(&event);
}

// With 2 pixels per point and a drawable 1080 pixels high, the point (100, 50) becomes (200, 980).
Vector2 EventPump::toScreen(float x, float y) const {
  const float scale = window_.pixelsPerPoint();
  return {x * scale, float(window_.drawableHeight()) - y * scale};
}

int32_t EventPump::fingerIdOf(int64_t sdlFinger) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  // Counts up to the first id no finger holds: with 0 and 2 in use, the next finger gets 1.
  int32_t id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& finger) { return finger.second == id; })) ++id;
  fingers_[sdlFinger] = id;
  return id;
}

void EventPump::handle(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  Input& input = engine_.input();
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: engine_.quit(); break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: engine_.setPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: engine_.setPaused(false); break;
    case SDL_WINDOWEVENT: handleWindowEvent(sdlEvent); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(sdlEvent); break;
    case SDL_MOUSEMOTION:
      // SDL can also report a touch as mouse events under this id. They are skipped here and
      // below, or one touch would arrive twice.
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.injectMouseMove(toScreen(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && engineButton(e.button.button) >= 0) {
        // The position goes in before the button, so the click lands where it happened even if no
        // motion event came first.
        input.injectMouseMove(toScreen(float(e.button.x), float(e.button.y)));
        input.injectMouseButton(engineButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        // With reversed scrolling SDL delivers negated amounts; the factor turns them back.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.injectWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      }
      break;
    case SDL_KEYUP:
      // Escape stands for the back key on a keyboard. Only the release counts, so a held key that
      // repeats gives one back action.
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.injectBackReleased();
      break;
    default: break;
  }
}

void EventPump::handleWindowEvent(const void* sdlEvent) {
  const SDL_WindowEvent& e = static_cast<const SDL_Event*>(sdlEvent)->window;
  if (e.windowID != window_.id()) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.setFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: engine_.setFocus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED: engine_.setPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: engine_.setPaused(false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: window_.updateDrawableSize(); break;
    case SDL_WINDOWEVENT_CLOSE: engine_.quit(); break;
    default: break;
  }
}

void EventPump::handleFinger(const void* sdlEvent) {
  const SDL_TouchFingerEvent& e = static_cast<const SDL_Event*>(sdlEvent)->tfinger;
  // The reverse case: touches SDL makes up from the mouse, which the mouse events already cover.
  if (e.touchId == SDL_MOUSE_TOUCHID) return;
  // Finger positions come as fractions of the window.
  const Vector2 position{e.x * float(window_.drawableWidth()), (1.0f - e.y) * float(window_.drawableHeight())};
  const int32_t id = fingerIdOf(e.fingerId);
  Input& input = engine_.input();
  if (e.type == SDL_FINGERDOWN) {
    input.injectTouchDown(id, position);
  } else if (e.type == SDL_FINGERMOTION) {
    input.injectTouchMove(id, position);
  } else {
    input.injectTouchUp(id, position);
    // The id is freed only after the lift has been reported with it, and the next finger down may
    // reuse it.
    fingers_.erase(e.fingerId);
  }
}

}  // namespace engine
