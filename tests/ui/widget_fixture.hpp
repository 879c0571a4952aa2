#pragma once
// The UI test fixture with taps on elements: a finger down and up over an element's centre,
// through the engine's input like the player's.
#include "engine/ui/ui_fixture.hpp"

namespace quorvel::testing {

class WidgetTest : public UiTest {
 protected:
  static Vector2 centreOf(const engine::ui::RectTransform& rect) {
    const auto corners = rect.worldCorners();  // an Overlay canvas: world points are pixels
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  void tap(const engine::ui::RectTransform& rect) {
    update();
    const Vector2 at = centreOf(rect);
    driver.input().injectTouchDown(0, at);
    driver.step();
    driver.input().injectTouchUp(0, at);
    driver.step();
  }
};

}  // namespace quorvel::testing
