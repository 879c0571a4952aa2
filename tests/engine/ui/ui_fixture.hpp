#pragma once
// A fresh headless engine with an Overlay canvas over an 800 x 600 screen, and helpers to build
// UI under it.
#include <gtest/gtest.h>

#include <string>

#include "common/engine_fixture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_objects.hpp"
#include "engine/ui/ui_system.hpp"

namespace quorvel::testing {

using engine::Vector2;

class UiTest : public EngineTest {
 protected:
  UiTest() {
    driver.platform().metrics.width = 800;
    driver.platform().metrics.height = 600;
    canvas = &engine::ui::createCanvas(engine(), "Canvas");
  }

  // An element of a fixed size at the parent's centre (or the canvas's).
  engine::ui::RectTransform& element(const std::string& name, Vector2 size,
                                     engine::GameObject* parent = nullptr) {
    auto& rect =
        engine::ui::createUiObject(engine(), name, parent ? parent : &canvas->gameObject());
    rect.setSizeDelta(size);
    return rect;
  }
  template <class T>
  T& add(engine::ui::RectTransform& rect) {
    return rect.gameObject().addComponent<T>();
  }
  void update() { engine::ui::Canvas::forceUpdateCanvases(engine()); }

  engine::ui::Canvas* canvas = nullptr;
};

inline ::testing::AssertionResult rectNear(const engine::ui::Rect& actual,
                                           const engine::ui::Rect& expected,
                                           float tolerance = 0.01f) {
  const float a[4] = {actual.x, actual.y, actual.width, actual.height};
  const float e[4] = {expected.x, expected.y, expected.width, expected.height};
  for (int i = 0; i < 4; ++i)
    if (std::abs(a[i] - e[i]) > tolerance)
      return ::testing::AssertionFailure()
             << "rect (" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3] << "), expected ("
             << e[0] << ", " << e[1] << ", " << e[2] << ", " << e[3] << ")";
  return ::testing::AssertionSuccess();
}

// The rectangle in its parent's space: what the layout placed.
inline engine::ui::Rect placedRect(const engine::ui::RectTransform& rect) {
  return engine::ui::placeInParent(rect.values(), rect.parentRect()).rect;
}

}  // namespace quorvel::testing
