// The per-frame input snapshot built from injected events.
#include "engine/runtime/input.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

// A short text of one snapshot: touches as "id:phase@x,y", then the mouse button changes.
std::string describe(const Input& in) {
  // Indexed by the numeric value of the phase, so the order here must match that of TouchPhase.
  static const char* phases[] = {"began", "moved", "stationary", "ended", "cancelled"};
  std::string s;
  for (const Touch& t : in.touches())
    s += std::to_string(t.fingerId) + ":" + phases[static_cast<int>(t.phase)] + "@" +
         std::to_string(static_cast<int>(t.position.x)) + "," +
         std::to_string(static_cast<int>(t.position.y)) + " ";
  for (int b = 0; b < Input::kMouseButtons; ++b) {
    if (in.mouseButtonDown(b)) s += "down" + std::to_string(b) + " ";
    if (in.mouseButtonUp(b)) s += "up" + std::to_string(b) + " ";
  }
  if (in.backReleased()) s += "back ";
  // Every piece ends in a space, and the last one is dropped here. The check is needed because
  // pop_back on an empty string is undefined; an empty snapshot gives "".
  if (!s.empty()) s.pop_back();
  return s;
}

// All events of a case are injected before its first snapshot, so `frames` shows how the queued
// events are spread over the frames that follow.
struct Case {
  const char* name;
  bool touchesAsMouse;
  std::function<void(Input&)> events;
  std::vector<std::string> frames;  // the snapshot of each frame after the events
};

TEST(InputTest, SnapshotsOfEventSequences) {
  const Case cases[] = {
      {"a tap inside one frame is seen as began, then ended",
       false,
       [](Input& in) {
         // A finger shows one phase per snapshot, so the up waits for the second frame; by the
         // third the finger is gone.
         in.injectTouchDown(3, {10, 20});
         in.injectTouchUp(3, {12, 20});
       },
       {"3:began@10,20", "3:ended@12,20", ""}},
      {"moves merge into began, then stationary",
       false,
       [](Input& in) {
         // A move in the same frame as the down only changes the position: began is reported at
         // 5,5 and not at 0,0.
         in.injectTouchDown(1, {0, 0});
         in.injectTouchMove(1, {5, 5});
       },
       {"1:began@5,5", "1:stationary@5,5"}},
      {"two fingers, one cancelled; unknown fingers are ignored",
       false,
       [](Input& in) {
         in.injectTouchMove(9, {1, 1});
         in.injectTouchDown(1, {0, 0});
         in.injectTouchDown(2, {50, 50});
         in.injectTouchCancel(2);
         in.injectTouchMove(1, {4, 0});
       },
       // The cancel waits a frame, and the move queued after it waits with it.
       {"1:began@0,0 2:began@50,50", "1:moved@4,0 2:cancelled@50,50", "1:stationary@4,0"}},
      {"a click is a press in one frame and a release in the next",
       false,
       [](Input& in) {
         // The release cannot share a snapshot with the press of the same button. The press of
         // button 1 is queued behind that release and keeps its place, which gives "up0 down1" in
         // the second frame.
         in.injectMouseButton(0, true);
         in.injectMouseButton(0, false);
         in.injectMouseButton(1, true);
       },
       {"down0", "up0 down1", ""}},
      {"repeated states and unknown buttons are dropped",
       false,
       [](Input& in) {
         in.injectMouseButton(7, true);
         // Button 2 was never down, so its release changes nothing. The two back events below are
         // not merged: each takes a frame of its own.
         in.injectMouseButton(2, false);
         in.injectBackReleased();
         in.injectBackReleased();
       },
       {"back", "back", ""}},
      {"touches as mouse: the first finger is mouse button 0",
       true,
       [](Input& in) {
         // Finger 5 goes down as well but gives no second press; the end of finger 4 alone
         // releases button 0.
         in.injectTouchDown(4, {10, 10});
         in.injectTouchDown(5, {90, 90});
         in.injectTouchUp(4, {11, 10});
       },
       {"4:began@10,10 5:began@90,90 down0", "4:ended@11,10 5:stationary@90,90 up0"}},
  };
  for (const Case& c : cases) {
    Input in;
    in.setTouchesAsMouse(c.touchesAsMouse);
    c.events(in);
    for (size_t f = 0; f < c.frames.size(); ++f) {
      in.takeSnapshot();
      EXPECT_EQ(describe(in), c.frames[f]) << c.name << ", frame " << f;
    }
  }
}

TEST(InputTest, MouseAndWheelAndTheTouchesAsMouseOption) {
  Input in;
  EXPECT_FALSE(in.touchesAsMouse());  // off unless asked for
  in.injectMouseMove({100, 200});
  in.injectWheel({0, 1});
  // Wheel steps between two snapshots add up, 1 + 2 = 3, and the next snapshot starts again from
  // zero.
  in.injectWheel({0, 2});
  // With the option off this touch neither presses button 0 nor moves the mouse from 100,200.
  in.injectTouchDown(0, {5, 5});
  in.takeSnapshot();
  EXPECT_EQ(in.mousePosition(), (Vector2{100, 200}));
  EXPECT_EQ(in.mouseScrollDelta(), (Vector2{0, 3}));
  EXPECT_FALSE(in.mouseButtonDown(0));
  in.takeSnapshot();
  EXPECT_EQ(in.mouseScrollDelta(), (Vector2{0, 0}));

  in.setTouchesAsMouse(true);
  in.injectTouchDown(7, {30, 40});
  in.takeSnapshot();  // finger 0 is still down, but finger 7 is the first to begin as a mouse
  EXPECT_TRUE(in.mouseButtonDown(0));
  EXPECT_TRUE(in.mouseButtonHeld(0));
  EXPECT_EQ(in.mousePosition(), (Vector2{30, 40}));
  in.injectTouchMove(7, {35, 45});
  in.takeSnapshot();
  EXPECT_EQ(in.mousePosition(), (Vector2{35, 45}));
}

}  // namespace
