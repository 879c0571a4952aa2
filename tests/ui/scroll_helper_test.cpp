// The scroll area's companion: two fingers stop the area; scrolling to an element.
#include "ui/scroll_helper.hpp"

#include <gtest/gtest.h>

#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/rect_mask.hpp"
#include "engine/ui/widgets/scroll_rect.hpp"
#include "widget_fixture.hpp"

namespace quorvel::testing {
namespace {

using engine::ui::RectTransform;
using engine::ui::ScrollRect;
using tavo::base::ScrollHelper;

class ScrollHelperTest : public WidgetTest {
 protected:
  // A 400 x 100 bar at the screen's centre that scrolls sideways over a 2000-wide row of ten
  // 200-wide elements.
  ScrollHelperTest() {
    auto& bar = element("Bar", {400, 100});
    add<engine::ui::Image>(bar);
    add<engine::ui::RectMask>(bar);
    content = &element("Content", {2000, 100}, &bar.gameObject());
    content->setAnchors({0, 0.5f}, {0, 0.5f});
    content->setPivot({0, 0.5f});
    for (int i = 0; i < 10; ++i) {
      auto& item = element("Item" + std::to_string(i), {200, 100}, &content->gameObject());
      item.setAnchors({0, 0.5f}, {0, 0.5f});
      item.setPivot({0, 0.5f});
      item.setAnchoredPosition({200.0f * float(i), 0});
    }
    scroll = &add<ScrollRect>(bar);
    scroll->content = content;
    scroll->vertical = false;
    scroll->inertia = false;
    helper = &add<ScrollHelper>(bar);
  }
  float contentX() const { return content->anchoredPosition().x; }
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  ScrollHelper* helper = nullptr;
};

TEST_F(ScrollHelperTest, TakesItsPartsWhenCreated) {
  EXPECT_EQ(helper->scrollRect.get(), scroll);
  EXPECT_EQ(helper->rtContent.get(), content);
  EXPECT_EQ(helper->maskTransform->gameObject().name(), "Bar");
}

TEST_F(ScrollHelperTest, TwoFingersStopTheBarAndLiftingOneLetsItScrollAgain) {
  driver.input().injectTouchDown(0, {500, 300});
  driver.step();
  driver.input().injectTouchMove(0, {480, 300});  // past the drag threshold: dragging
  driver.step();
  driver.input().injectTouchMove(0, {450, 300});
  driver.step();
  const float dragged = contentX();
  EXPECT_NEAR(dragged, -30.0f, 0.5f);

  driver.input().injectTouchDown(1, {300, 300});
  driver.step();
  EXPECT_FALSE(scroll->enabled());
  for (int i = 1; i <= 3; ++i) {
    driver.input().injectTouchMove(0, {450 - 40.0f * float(i), 300});
    driver.input().injectTouchMove(1, {300 + 40.0f * float(i), 300});
    driver.step();
  }
  EXPECT_FLOAT_EQ(contentX(), dragged);  // the pinch moved nothing

  driver.input().injectTouchUp(1, {420, 300});
  driver.step();  // the finger lifted in this frame is no longer down
  EXPECT_TRUE(scroll->enabled());
  driver.input().injectTouchMove(0, {290, 300});  // taken up again where the finger is
  driver.step();
  driver.input().injectTouchMove(0, {250, 300});
  driver.step();
  EXPECT_NEAR(contentX(), dragged - 40.0f, 0.5f);
}

TEST_F(ScrollHelperTest, ScrollToBringsAnElementToTheContentsOrigin) {
  helper->ScrollTo(3);
  EXPECT_FLOAT_EQ(contentX(), -600.0f);
  helper->ScrollTo(nullptr);  // nothing
  helper->ScrollTo(42);
  EXPECT_FLOAT_EQ(contentX(), -600.0f);
}

}  // namespace
}  // namespace quorvel::testing
