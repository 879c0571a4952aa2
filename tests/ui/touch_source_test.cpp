// A view's touch source: one event per change of a finger the view saw begin.
#include <gtest/gtest.h>

#include "ui/gesture_fixture.hpp"

namespace {

using quorvel::testing::EngineDriver;
using quorvel::testing::GestureView;

std::vector<std::string> namesOf(const GestureView& view) {
  std::vector<std::string> names;
  for (const auto& e : view.events)
    names.push_back(e.GetActionName() + " " + std::to_string(e.GetActionIndex()));
  return names;
}

TEST(ViewTouchSource, DeliversBeginsRealMovesEndsAndCancelsOfKnownFingers) {
  EngineDriver driver(0.01);
  std::vector<std::string> log;
  driver.input().setTouchesAsMouse(true);
  auto& view = driver.engine().createObject("View").addComponent<GestureView>(log);
  EXPECT_FALSE(driver.input().touchesAsMouse()) << "a view takes touches as touches only";
  engine::Input& input = driver.input();

  input.injectTouchDown(1, {10, 10});
  input.injectTouchDown(2, {50, 50});
  driver.step();
  input.injectTouchMove(1, {10, 10});  // reported as moved, but where it was
  input.injectTouchMove(2, {60, 50});
  driver.step();
  driver.step();  // both stationary
  input.injectTouchCancel(1);
  input.injectTouchUp(2, {60, 50});
  driver.step();
  EXPECT_EQ(namesOf(view),
            (std::vector<std::string>{"down 0", "down 1", "move 1", "cancel 0", "up 1"}));
  EXPECT_EQ(view.events[2].GetPointerCount(), 2)
      << "each event carries the frame's whole touch list";

  // A finger that began before the view was there is never reported.
  EngineDriver late(0.01);
  late.input().injectTouchDown(3, {5, 5});
  late.step();
  auto& newView = late.engine().createObject("View").addComponent<GestureView>(log);
  late.input().injectTouchMove(3, {9, 9});
  late.step();
  late.input().injectTouchUp(3, {9, 9});
  late.step();
  EXPECT_TRUE(newView.events.empty());
}

}  // namespace
