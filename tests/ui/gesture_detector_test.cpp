// The gestures of a view's touches: taps, double taps, long presses, scrolls and flings, with
// their thresholds and timings, in frames of 10 ms.
#include <gtest/gtest.h>

#include "ui/gesture_fixture.hpp"

namespace {

using quorvel::testing::EngineDriver;
using quorvel::testing::GestureView;
using quorvel::testing::MotionEvent;
using quorvel::testing::Touch;
using Log = std::vector<std::string>;

// Plays scripted touches to a view in 10 ms frames and compares the gestures it logs, with their
// times, to an expected list. A script goes through gesturesOf(), which builds a new engine and
// view, so no state passes from one case to the next. The tables probe both sides of the limits:
// 20 pixels, 500 ms for a tap, 800 ms for a long press and 150 ms until a tap is confirmed. The
// later tests use a mouse, feed events straight to the detector, or read MotionEvent itself.
struct Case {
  const char* what;
  std::vector<Touch> script;
  Log gestures;  // "what(event time)@when", in milliseconds from the first frame
};

Log gesturesOf(const std::vector<Touch>& script, bool doubleTaps = true) {
  EngineDriver driver(0.01);
  Log log;
  driver.engine().createObject("View").addComponent<GestureView>(log, doubleTaps);
  // Playing goes on for 500 ms after the last touch, well past the 150 ms a tap waits for its
  // confirmation; stopping at the last touch would miss it.
  quorvel::testing::play(driver, script, script.back().at + 500);
  return log;
}

TEST(GestureDetector, TapsCountMovesOfLessThan20PixelsAndUpsWithin500Milliseconds) {
  // A touch without a position is at 100,100, so an up at 119,100 has moved 19 pixels. Limits are
  // exclusive: 20 pixels or 500 ms is no tap, and exactly 800 ms is no long press. Scrolls are the
  // previous position minus the new one, so a move from 100 to 130 reads -30. A fling is logged at
  // the up in all these cases, after any tap or long press.
  const Case cases[] = {
      {"19 pixels: a tap, confirmed 150 ms after its up",
       {{Touch::Down, 0}, {Touch::Up, 100, 119, 100}},
       {"down@0", "tap@100", "fling@100", "confirmed(100)@250"}},
      {"20 pixels: no tap",
       {{Touch::Down, 0}, {Touch::Up, 100, 100, 120}},
       {"down@0", "fling@100"}},
      {"out and back: each event is judged against the down alone, so the up makes a tap",
       {{Touch::Down, 0},
        {Touch::Move, 30, 130, 100},
        {Touch::Move, 60, 100, 100},
        {Touch::Up, 90}},
       {"down@0", "scroll -30,0@30", "scroll 30,0@60", "tap@90", "fling@90", "confirmed(90)@240"}},
      {"up after 490 ms: a tap",
       {{Touch::Down, 0}, {Touch::Up, 490}},
       {"down@0", "tap@490", "fling@490", "confirmed(490)@640"}},
      {"up after 500 ms: too slow for a tap, too quick for a long press",
       {{Touch::Down, 0}, {Touch::Up, 500}},
       {"down@0", "fling@500"}},
      {"held 700 ms", {{Touch::Down, 0}, {Touch::Up, 700}}, {"down@0", "fling@700"}},
      {"held exactly 800 ms", {{Touch::Down, 0}, {Touch::Up, 800}}, {"down@0", "fling@800"}},
      {"held 900 ms: a long press with the down, told at the up",
       {{Touch::Down, 0}, {Touch::Up, 900}},
       {"down@0", "long(0)@900", "fling@900"}},
      {"held 900 ms, lifted 40 pixels away",
       {{Touch::Down, 0}, {Touch::Move, 300, 100, 140}, {Touch::Up, 900, 100, 140}},
       {"down@0", "scroll 0,-40@300", "fling@900"}},
  };
  for (const Case& c : cases) EXPECT_EQ(gesturesOf(c.script), c.gestures) << c.what;
}

TEST(GestureDetector, ASecondTapBeforeTheConfirmationIsADoubleTapWithin500Milliseconds) {
  // Two times matter here. The second down must come before the first tap is confirmed at 250: a
  // down at 200 holds the confirmation back, one at 300 is too late. The second up must then come
  // less than 500 ms after the first up: 400 - 100 = 300 makes a double, 600 - 100 = 500 does not.
  // In the case with a third touch, the up at 1450 is 1350 ms after the first, so it ends the
  // waiting tap without a double.
  const Case cases[] = {
      {"second down 100 ms and second up 300 ms after the first up",
       {{Touch::Down, 0}, {Touch::Up, 100}, {Touch::Down, 200}, {Touch::Up, 400}},
       {"down@0", "tap@100", "fling@100", "down@200", "double(400)@400", "fling@400"}},
      {"second up 500 ms after the first up: the first tap is dropped, no double",
       {{Touch::Down, 0}, {Touch::Up, 100}, {Touch::Down, 200}, {Touch::Up, 600}},
       {"down@0", "tap@100", "fling@100", "down@200", "fling@600"}},
      {"second tap 200 ms after the first up: the first is confirmed, the second starts afresh",
       {{Touch::Down, 0}, {Touch::Up, 100}, {Touch::Down, 300}, {Touch::Up, 350}},
       {"down@0", "tap@100", "fling@100", "confirmed(100)@250", "down@300", "tap@350", "fling@350",
        "confirmed(350)@500"}},
      {"a second touch held a second while the first tap waits: no long press",
       {{Touch::Down, 0}, {Touch::Up, 100}, {Touch::Down, 200}, {Touch::Up, 1200}},
       {"down@0", "tap@100", "fling@100", "down@200", "fling@1200"}},
      {"the first tap still waits after that press, and the next tap's up ends it with no tap of "
       "its own",
       {{Touch::Down, 0},
        {Touch::Up, 100},
        {Touch::Down, 200},
        {Touch::Up, 1200},
        {Touch::Down, 1400},
        {Touch::Up, 1450}},
       {"down@0", "tap@100", "fling@100", "down@200", "fling@1200", "down@1400", "fling@1450"}},
      {"the first tap is forgotten when a later touch moves 20 pixels",
       {{Touch::Down, 0},
        {Touch::Up, 100},
        {Touch::Down, 200},
        {Touch::Move, 230, 100, 130},
        {Touch::Up, 260, 100, 130}},
       {"down@0", "tap@100", "fling@100", "down@200", "scroll 0,-30@230", "fling@260"}},
  };
  for (const Case& c : cases) EXPECT_EQ(gesturesOf(c.script), c.gestures) << c.what;

  // Without a double-tap listener the second tap makes no double, and the first is not confirmed.
  EXPECT_EQ(
      gesturesOf({{Touch::Down, 0}, {Touch::Up, 100}, {Touch::Down, 200}, {Touch::Up, 300}}, false),
      (Log{"down@0", "tap@100", "fling@100", "down@200", "fling@300"}));
}

TEST(GestureDetector, AMouseClickIsADownAndAnUpWithoutTouches) {
  EngineDriver driver(0.01);
  Log log;
  auto& view = driver.engine().createObject("View").addComponent<GestureView>(log);
  // The click moves 5 pixels, from 30 to 35, and so still counts as a tap; its confirmation is due
  // at 50 + 150 = 200, inside the 300 ms played.
  quorvel::testing::play(driver, {{Touch::MouseDown, 0, 30, 40}, {Touch::MouseUp, 50, 35, 40}},
                         300);
  EXPECT_EQ(log, (Log{"down@0", "tap@50", "fling@50", "confirmed(50)@200"}));
  // Down and up are the only events expected, and the checks below index both.
  ASSERT_EQ(view.events.size(), 2u);
  EXPECT_EQ(view.events[0].GetActionName(), "down");
  EXPECT_EQ(view.events[1].GetActionName(), "up");
  EXPECT_EQ(view.events[1].GetPointerCount(), 1);
  // A mouse event has no touch list, yet it counts as one pointer, and GetX falls back to the
  // event's own position.
  EXPECT_FALSE(view.events[1].eventTarget->changedTouches.has_value());
  EXPECT_EQ(view.events[1].GetX(), 35.0f);
}

TEST(GestureDetector, EventsWithoutADownOrAListenerGiveNothing) {
  EngineDriver driver(0.01);
  Log log;
  auto& view = driver.engine().createObject("View").addComponent<GestureView>(log);
  // An up or a move means nothing until a down has been seen, so the detector has to return false
  // and log nothing.
  MotionEvent::EventTarget up{std::nullopt, {10, 10}, 0, MotionEvent::ACTION_UP, 0};
  MotionEvent::EventTarget move{std::nullopt, {10, 10}, 0, MotionEvent::ACTION_MOVE, 0};
  // -1 is an action the detector does not know.
  MotionEvent::EventTarget unknown{std::nullopt, {10, 10}, 0, -1, 0};
  EXPECT_FALSE(view.detector->onTouchEvent(MotionEvent(up)));
  EXPECT_FALSE(view.detector->onTouchEvent(MotionEvent(move)));
  EXPECT_FALSE(view.detector->onTouchEvent(MotionEvent(unknown)));
  EXPECT_TRUE(log.empty());
  // Unlike the move above, a wheel step needs no down before it.
  MotionEvent::EventTarget wheel{std::nullopt, {10, 10}, -3.0f, MotionEvent::ACTION_WHEEL, 0};
  EXPECT_TRUE(view.detector->onTouchEvent(MotionEvent(wheel)));
  EXPECT_EQ(log.size(), 1u);
  // The first 12 characters are exactly "scroll -3,-3"; the time that follows is left out of the
  // comparison.
  EXPECT_EQ(log[0].substr(0, 12), "scroll -3,-3") << "a wheel step scrolls by its distance";

  // With no listener even a down, which would otherwise start a gesture, is refused.
  tavo::base::support::GestureDetector none(view, nullptr);
  MotionEvent::EventTarget down{std::nullopt, {10, 10}, 0, MotionEvent::ACTION_DOWN, 0};
  EXPECT_FALSE(none.onTouchEvent(MotionEvent(down)));
}

TEST(MotionEvent, NamesAndPositions) {
  struct NameCase {
    int32_t action;
    const char* name;
  };
  // Action numbers without a name give an empty string, not an error.
  for (const NameCase& c :
       {NameCase{0, "down"}, NameCase{1, "up"}, NameCase{2, "move"}, NameCase{3, "cancel"},
        NameCase{100, "stationary"}, NameCase{10, ""}, NameCase{-1, ""}})
    EXPECT_EQ(
        MotionEvent(MotionEvent::EventTarget{std::nullopt, {}, 0, c.action, 0}).GetActionName(),
        c.name);

  std::vector<engine::Touch> touches = {{7, engine::TouchPhase::Moved, {1, 2}},
                                        {9, engine::TouchPhase::Began, {3, 4}}};
  // The event's own position is 3,4 and its action index is 1, the second finger in the list.
  MotionEvent e(MotionEvent::EventTarget{touches, {3, 4}, 0, MotionEvent::ACTION_DOWN, 5}, 1);
  // Only the x offset is set. GetX() gives 3 + 10 = 13 and GetX(0) gives 1 + 10 = 11, while
  // GetY(0) stays 2; GetPosition() ignores the offset.
  e.offsetX = 10;
  EXPECT_EQ(e.GetX(), 13.0f);
  EXPECT_EQ(e.GetX(0), 11.0f);
  EXPECT_EQ(e.GetY(0), 2.0f);
  EXPECT_EQ(e.GetPosition(), (Vector2{3, 4})) << "without offsets";
  EXPECT_EQ(e.GetPointerCount(), 2);
  EXPECT_EQ(e.getPointerId(0), 7);
  EXPECT_EQ(e.GetActionIndex(), 1);
  // An index outside the list reads the event's own position and no finger.
  EXPECT_EQ(e.GetX(5), 13.0f);
  // 0 stands for "no finger" here, so the caller cannot tell it from a real finger with id 0.
  EXPECT_EQ(e.getPointerId(5), 0);
  const MotionEvent copy = MotionEvent::Obtain(e);
  // The copy refers to the same event target as the original, so a change to the target shows in
  // both.
  EXPECT_EQ(copy.eventTarget, e.eventTarget) << "a shallow copy";
}

}  // namespace
