/*
 * Compares the live screen size and orientation with the last seen values and fires events on a
 * difference.
 */
#include "app/frame/screen_change_eventer.hpp"

#include "app/frame/screen_params.hpp"
#include "engine/runtime/engine.hpp"

namespace tavo::base::app {

void ScreenChangeEventer::onCreated() {
  width = ScreenParams::P::GetWidth();
  height = ScreenParams::P::GetHeight();
}

void ScreenChangeEventer::onFrame() {
  const int w = ScreenParams::P::GetWidth(), h = ScreenParams::P::GetHeight();
  if (w != width || h != height) {
    // Stored before the event fires, so listeners reading the fields see the new size.
    width = w;
    height = h;
    eventChangeRect.invoke(w, h);
  }
  if (const int o = ScreenParams::P::GetOrientation(); o != orientation) {
    orientation = o;
    eventChangeOrientation.invoke(o == 1);
  }
}

}  // namespace tavo::base::app
