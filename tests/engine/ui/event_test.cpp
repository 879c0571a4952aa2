// Pointer routing: what is hit, enter and exit, presses, clicks, drags and the wheel.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/events/event_handlers.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/rect_mask.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/scroll_rect.hpp"

namespace quorvel::testing {
namespace {

using engine::ui::Image;
using engine::ui::PointerEventData;
using engine::ui::RectTransform;
using namespace engine::ui::vector_ops;

// Writes every event it gets as "Name:event" into the test's trace.
class Recorder : public engine::Component,
                 public engine::ui::PointerEnterHandler,
                 public engine::ui::PointerExitHandler,
                 public engine::ui::PointerDownHandler,
                 public engine::ui::PointerUpHandler,
                 public engine::ui::PointerClickHandler {
 public:
  explicit Recorder(std::vector<std::string>& trace) : trace_(trace) {}
  void onPointerEnter(PointerEventData&) override { note("enter"); }
  void onPointerExit(PointerEventData&) override { note("exit"); }
  void onPointerDown(PointerEventData&) override { note("down"); }
  void onPointerUp(PointerEventData&) override { note("up"); }
  void onPointerClick(PointerEventData&) override { note("click"); }

 private:
  void note(const char* what) { trace_.push_back(gameObject().name() + ":" + what); }
  std::vector<std::string>& trace_;
};

class EventTest : public UiTest {
 protected:
  // A 100 x 100 image at `position` (pixels from the screen's centre) that records its events.
  RectTransform& target(const std::string& name, Vector2 position,
                        engine::GameObject* parent = nullptr) {
    auto& rect = element(name, {100, 100}, parent);
    rect.setAnchoredPosition(position);
    add<Image>(rect);
    rect.gameObject().addComponent<Recorder>(trace);
    return rect;
  }
  // Screen pixels: the centre is (400, 300).
  static Vector2 at(float x, float y) { return {400 + x, 300 + y}; }
  void tap(Vector2 p) {
    driver.input().injectTouchDown(0, p);
    driver.step();
    driver.input().injectTouchUp(0, p);
    driver.step();
  }
  void click(Vector2 down, Vector2 up) {
    driver.input().injectMouseMove(down);
    driver.step();
    driver.input().injectMouseButton(0, true);
    driver.step();
    driver.input().injectMouseMove(up);
    driver.input().injectMouseButton(0, false);
    driver.step();
  }
  std::vector<std::string> clicks() const {
    std::vector<std::string> out;
    for (const auto& t : trace)
      if (t.ends_with(":click")) out.push_back(t);
    return out;
  }
};

TEST_F(EventTest, TheTopmostGraphicThatTakesHitsWins) {
  target("Below", {0, 0});
  auto& above = target("Above", {50, 0});  // a later sibling is drawn over, and hit first
  struct Case {
    const char* name;
    bool aboveTakesHits;
    Vector2 point;
    std::vector<std::string> clicked;
  };
  const Case cases[] = {
      {"the overlap goes to the one on top", true, at(25, 0), {"Above:click"}},
      {"outside the top one, the one below", true, at(-25, 0), {"Below:click"}},
      {"the top one opted out of hits", false, at(25, 0), {"Below:click"}},
      {"nothing there", true, at(300, 200), {}},
  };
  for (const Case& c : cases) {
    trace.clear();
    above.gameObject().getComponent<Image>()->setRaycastTarget(c.aboveTakesHits);
    tap(c.point);
    EXPECT_EQ(clicks(), c.clicked) << c.name;
  }
}

TEST_F(EventTest, AMaskStopsHitsOutsideIt) {
  auto& viewport = element("Viewport", {100, 100});
  add<engine::ui::RectMask>(viewport);
  auto& item = target("Item", {0, 80}, &viewport.gameObject());  // half outside the mask
  (void)item;
  tap(at(0, 40));
  EXPECT_EQ(clicks(), (std::vector<std::string>{"Item:click"}));
  trace.clear();
  tap(at(0, 110));
  EXPECT_TRUE(clicks().empty());
}

TEST_F(EventTest, AClickNeedsTheReleaseOverWhatWasPressed) {
  target("A", {-100, 0});
  target("B", {100, 0});
  click(at(-100, 0), at(100, 0));
  EXPECT_TRUE(clicks().empty());
  EXPECT_EQ(trace, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:up"}));
  trace.clear();
  click(at(-100, 0), at(-90, 10));  // moved a little, still over A: a click
  EXPECT_EQ(clicks(), (std::vector<std::string>{"A:click"}));
}

TEST_F(EventTest, TheMouseHoversAndAFingerIsOverThingsOnlyWhileDown) {
  target("A", {0, 0});
  driver.input().injectMouseMove(at(0, 0));
  driver.step(3);
  const auto* mouse = engine::ui::UiSystem::of(engine()).events().pointer(PointerEventData::kMouse);
  ASSERT_NE(mouse, nullptr);
  EXPECT_EQ(mouse->pointerEnter.get(), canvas->gameObject().findChild("A"));
  driver.input().injectMouseMove(at(200, 0));
  driver.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"A:enter", "A:exit"}));
  trace.clear();
  tap(at(0, 0));
  EXPECT_EQ(trace, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventTest, AFingerThatAlsoDrivesTheMouseClicksOnce) {
  driver.input().setTouchesAsMouse(true);
  target("A", {0, 0});
  tap(at(0, 0));
  EXPECT_EQ(clicks(), (std::vector<std::string>{"A:click"}));
}

class ScrollTest : public EventTest {
 protected:
  // A 200 x 200 vertical list of 10 rows 100 high, with a button in its first row.
  ScrollTest() {
    auto& view = element("Scroll", {200, 200});
    add<Image>(view);
    add<engine::ui::RectMask>(view);
    scroll = &add<engine::ui::ScrollRect>(view);
    auto& list = element("Content", {200, 1000}, &view.gameObject());
    list.setAnchors({0, 1}, {0, 1});
    list.setPivot({0, 1});
    list.setAnchoredPosition({0, 0});
    content = &list;
    scroll->content = &list;
    scroll->horizontal = false;
    auto& row = target("Button", {100, -50}, &list.gameObject());
    row.setAnchors({0, 1}, {0, 1});
    button = &add<engine::ui::Button>(row);
    button->onClick.addListener([this] { ++clicked; });
    update();
  }
  void drag(Vector2 from, Vector2 to, int steps) {
    driver.input().injectTouchDown(1, from);
    driver.step();
    for (int i = 1; i <= steps; ++i) {
      driver.input().injectTouchMove(1, from + (to - from) * (float(i) / float(steps)));
      driver.step();
    }
  }
  void lift(Vector2 p) {
    driver.input().injectTouchUp(1, p);
    driver.step();
  }
  float offset() const { return content->anchoredPosition().y; }

  engine::ui::ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  engine::ui::Button* button = nullptr;
  int clicked = 0;
};

TEST_F(ScrollTest, ABriefWobbleIsAClickAndAMoveBeyondTheThresholdIsADrag) {
  drag(at(0, 50), at(4, 54), 1);  // under the drag threshold of 10 pixels
  lift(at(4, 54));
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(offset(), 0);

  trace.clear();
  scroll->inertia = false;
  drag(at(0, 50), at(0, 110), 4);
  EXPECT_TRUE(scroll->isDragging());
  // It follows the finger from where the drag began: after the first step of 15 pixels.
  EXPECT_NEAR(offset(), 45, 0.01f);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Button:up"),
            trace.end());  // the drag took the press over
  lift(at(0, 110));
  EXPECT_EQ(clicked, 1);
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollTest, InertiaDeceleratesTheSameAtAnyFrameRate) {
  struct Run {
    double frame;
    int frames;
  };
  std::vector<float> travelled;
  for (const Run& run : {Run{0.01, 100}, Run{0.05, 20}}) {
    driver.setFrameSeconds(run.frame);
    content->setAnchoredPosition({0, 200});
    scroll->setVelocity({0, 300});
    driver.step(run.frames);  // one second
    EXPECT_NEAR(scroll->velocity().y, 300 * 0.135f, 0.5f);
    travelled.push_back(offset() - 200);
  }
  // Each frame moves by the frame's speed: the two rates end within a few percent.
  EXPECT_NEAR(travelled[0], travelled[1], travelled[0] * 0.05f);
  EXPECT_GT(travelled[0], 100);
  driver.setFrameSeconds(0.05);
  driver.step(40);
  EXPECT_EQ(scroll->velocity().y, 0);  // below a unit a second it stops
}

TEST_F(ScrollTest, PulledPastTheEndItSpringsBack) {
  drag(at(0, 50), at(0, -50), 5);  // down, past the top of the list
  EXPECT_LT(offset(), 0);
  EXPECT_GT(offset(), -100);  // resisted: less than the finger moved
  lift(at(0, -50));
  driver.step(30);
  EXPECT_NEAR(offset(), 0, 0.5f);
}

TEST_F(ScrollTest, SwitchedOffItIgnoresTheFingerAndStops) {
  scroll->inertia = false;
  drag(at(0, 50), at(0, 80), 2);  // the drag begins at the first step, the second moves 15
  EXPECT_NEAR(offset(), 15, 0.01f);
  scroll->setVelocity({0, 500});
  scroll->setEnabled(false);  // a second finger went down
  EXPECT_EQ(scroll->velocity().y, 0);
  for (int i = 1; i <= 3; ++i) {
    driver.input().injectTouchMove(1, at(0, 80 + 10.0f * float(i)));
    driver.step();
  }
  EXPECT_NEAR(offset(), 15, 0.01f);
  scroll->setEnabled(true);  // it lifted: the first finger scrolls on from where it is
  for (int i = 1; i <= 3; ++i) {
    driver.input().injectTouchMove(1, at(0, 110 + 10.0f * float(i)));
    driver.step();
  }
  EXPECT_NEAR(offset(), 35, 0.01f);  // the first move picks the finger up, the next two move
}

TEST_F(ScrollTest, TheWheelScrollsTheListUnderTheMouseAndStopsAtItsEnds) {
  std::vector<float> reported;
  scroll->onValueChanged.addListener(
      [&reported](Vector2 position) { reported.push_back(position.y); });
  driver.input().injectMouseMove(at(0, 0));
  driver.step();
  driver.input().injectWheel({0, -1});  // towards the player: further down the list
  driver.step();
  EXPECT_NEAR(offset(), scroll->scrollSensitivity, 0.01f);
  EXPECT_NEAR(scroll->normalizedPosition(engine::ui::Axis::Vertical),
              1 - scroll->scrollSensitivity / 800, 0.001f);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back(), 1 - scroll->scrollSensitivity / 800, 0.001f);
  for (int i = 0; i < 20; ++i) {
    driver.input().injectWheel({0, -1});
    driver.step();
  }
  EXPECT_NEAR(offset(), 800, 0.01f);  // the end of the list, not beyond
  scroll->setNormalizedPosition(engine::ui::Axis::Vertical, 1);
  EXPECT_NEAR(offset(), 0, 0.01f);
}

TEST_F(ScrollTest, ADisabledButtonIsNotClickedAndShowsIt) {
  button->setInteractable(false);
  tap(at(0, 50));
  EXPECT_EQ(clicked, 0);
  driver.step(10);  // the tint fades over 0.15 s
  EXPECT_EQ(button->targetGraphic()->tint(), engine::ui::theme::kTintDisabled);
}

}  // namespace
}  // namespace quorvel::testing
