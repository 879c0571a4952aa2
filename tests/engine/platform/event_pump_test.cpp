/*
 * Feeds hand-built SDL events through the event pump and checks what the engine reports
 * afterwards. Each test pushes events onto SDL's queue, then runs a frame that pumps them and
 * steps the engine, and only then reads input or application state. SDL counts y downwards from
 * the top while the engine counts upwards from the bottom, so expected positions are flipped
 * against the 80 pixel height. Some checks depend on state carried over from earlier frames in the
 * same test.
 */
#include "engine/platform/event_pump.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::TouchPhase;
using engine::Vector2;

// A 100 x 80 headless window whose events reach a fresh engine through the pump.
class EventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = engine::Window::open({.width = 100, .height = 80, .headless = true});
    ASSERT_TRUE(window);
    engine = std::make_unique<engine::Engine>();
    pump = std::make_unique<engine::EventPump>(*engine, *window);
    frame();  // whatever the window said about itself on opening
  }

  // SDL copies the event into its queue, so callers can change and push the same struct again. A
  // result other than 1 means it was filtered out or failed.
  void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  // The order matters: events pumped first are visible to the step that follows, so one call is
  // enough to see their effect.
  void frame() {
    pump->pump();
    engine->step(0.016);
  }

  SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    // The fields follow SDL's declaration order: type, timestamp, window, mouse, button, state,
    // clicks, padding, x, y. The state is 1 for a press and 0 for a release.
    e.button = {type, 0, window->id(), which, button, Uint8(type == SDL_MOUSEBUTTONDOWN), 1, 0, x, y};
    return e;
  }

  // Coordinates are fractions of the window from 0 to 1, not pixels. The default device is an
  // ordinary one, unlike SDL's reserved id for touches made from the mouse.
  SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.windowID = window->id();
    e.window.event = what;
    return e;
  }

  SDL_Event simple(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  }

  // Members are destroyed in reverse order, so the pump goes before the engine and window it was
  // built on.
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::EventPump> pump;
};

TEST_F(EventPumpTest, MouseButtonsArriveAtBottomLeftScreenPixels) {
  struct Case {
    Uint8 sdlButton;
    int engineButton;
  };
  // SDL numbers the middle button 2 and the right one 3, while the engine has right as 1 and
  // middle as 2. The heights flip as 80 - 20 = 60 and 80 - 70 = 10.
  for (const Case c : {Case{SDL_BUTTON_LEFT, 0}, Case{SDL_BUTTON_RIGHT, 1}, Case{SDL_BUTTON_MIDDLE, 2}}) {
    push(mouseButton(SDL_MOUSEBUTTONDOWN, c.sdlButton, 10, 20));
    frame();
    EXPECT_TRUE(engine->input().mouseButtonDown(c.engineButton)) << c.engineButton;
    EXPECT_EQ(engine->input().mousePosition(), (Vector2{10, 60}));
    push(mouseButton(SDL_MOUSEBUTTONUP, c.sdlButton, 30, 70));
    frame();
    EXPECT_TRUE(engine->input().mouseButtonUp(c.engineButton)) << c.engineButton;
    EXPECT_EQ(engine->input().mousePosition(), (Vector2{30, 10}));
  }
}

TEST_F(EventPumpTest, MouseMotionAndWheelFollowTheirDirection) {
  SDL_Event motion{};
  motion.motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = window->id();
  motion.motion.x = 50;
  motion.motion.y = 0;
  push(motion);
  SDL_Event wheel{};
  wheel.wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = window->id();
  // Only the precise field is set and the whole-step y stays 0, so the expected scroll of 1 has to
  // come from here.
  wheel.wheel.preciseY = 1.0f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  push(wheel);
  frame();
  EXPECT_EQ(engine->input().mousePosition(), (Vector2{50, 80}));
  EXPECT_EQ(engine->input().mouseScrollDelta(), (Vector2{0, 1}));

  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports the other way
  push(wheel);
  frame();
  // Exactly -1, not 0: the previous frame's +1 must not be carried over.
  EXPECT_EQ(engine->input().mouseScrollDelta(), (Vector2{0, -1}));
}

TEST_F(EventPumpTest, FingersGetSmallIdsAndScreenPositions) {
  push(finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.25f));
  push(finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f));
  frame();
  ASSERT_EQ(engine->input().touchCount(), 2);
  // SDL's large finger ids become small ones in order of arrival. The position is 0.25 * 100 = 25
  // across and 80 - 0.25 * 80 = 60 up.
  EXPECT_EQ(engine->input().touches()[0], (engine::Touch{0, TouchPhase::Began, {25, 60}}));
  EXPECT_EQ(engine->input().touches()[1], (engine::Touch{1, TouchPhase::Began, {75, 40}}));

  push(finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));
  push(finger(SDL_FINGERUP, 987654321, 0.25f, 0.25f));
  frame();
  EXPECT_EQ(engine->input().touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(engine->input().touches()[1], (engine::Touch{1, TouchPhase::Moved, {50, 40}}));

  // The lowest free id goes to the next finger.
  push(finger(SDL_FINGERDOWN, 7, 0.0f, 1.0f));
  frame();
  // The finger still down shares the list with the new one, so the new touch is searched for by
  // phase rather than by index. It takes id 0, freed by the finger lifted a frame earlier.
  bool sawNewFinger = false;
  for (const auto& touch : engine->input().touches())
    if (touch.phase == TouchPhase::Began) {
      EXPECT_EQ(touch, (engine::Touch{0, TouchPhase::Began, {0, 0}}));
      sawNewFinger = true;
    }
  EXPECT_TRUE(sawNewFinger);
}

// SDL can mirror touches as mouse events and mouse events as touches, marking the copies with
// these special device ids. Accepting them would count one press twice.
TEST_F(EventPumpTest, EventsSdlMadeUpFromTheOtherDeviceAreIgnored) {
  push(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID));
  frame();
  EXPECT_EQ(engine->input().touchCount(), 0);
  EXPECT_FALSE(engine->input().mouseButtonDown(0));
}

TEST_F(EventPumpTest, TouchesActAsTheMouseOnlyWhenAskedTo) {
  push(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  frame();
  EXPECT_FALSE(engine->input().mouseButtonDown(0));
  // Lifts the first finger so that the second half starts with no touch held.
  push(finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
  frame();

  engine->input().setTouchesAsMouse(true);
  push(finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f));
  frame();
  EXPECT_TRUE(engine->input().mouseButtonDown(0));
  EXPECT_EQ(engine->input().mousePosition(), (Vector2{50, 40}));
}

TEST_F(EventPumpTest, EscapeAndBackKeysAreTheBackKeyWhenReleased) {
  for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.windowID = window->id();
    e.key.keysym.sym = key;
    push(e);
    frame();
    // On the second pass this also shows that the release seen for Escape lasted a single frame.
    EXPECT_FALSE(engine->input().backReleased());
    e.key.type = SDL_KEYUP;
    push(e);
    frame();
    EXPECT_TRUE(engine->input().backReleased());
  }
}

TEST_F(EventPumpTest, WindowAndAppEventsBecomeFocusPauseAndQuit) {
  struct Case {
    SDL_Event event;
    bool focus, paused;
  };
  // The rows build on each other and must stay in this order. Restoring ends the pause but does
  // not bring focus back, and going to the background pauses without taking focus away.
  const Case cases[] = {
      {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false, false},
      {windowEvent(SDL_WINDOWEVENT_MINIMIZED), false, true},
      {windowEvent(SDL_WINDOWEVENT_RESTORED), false, false},
      {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), true, false},
      {simple(SDL_APP_WILLENTERBACKGROUND), true, true},
      {simple(SDL_APP_DIDENTERFOREGROUND), true, false},
  };
  for (const Case& c : cases) {
    push(c.event);
    frame();
    EXPECT_EQ(engine->hasFocus(), c.focus);
    EXPECT_EQ(engine->isPaused(), c.paused);
  }
  EXPECT_FALSE(engine->quitRequested());
  push(simple(SDL_QUIT));
  frame();
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(EventPumpTest, ResizedWindowResizesTheScreen) {
  // No event is pushed by hand here: SDL queues its own when the size changes, and the next frame
  // has to pass it on to the graphics.
  SDL_SetWindowSize(SDL_GetWindowFromID(window->id()), 70, 50);
  frame();
  EXPECT_EQ(window->graphics().screenWidth(), 70);
  EXPECT_EQ(window->graphics().screenHeight(), 50);
}

TEST_F(EventPumpTest, EventsOfAnotherWindowAreIgnored) {
  SDL_Event e = windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // An id that does not belong to the fixture's window. The same event with the right id would
  // clear the focus.
  e.window.windowID = window->id() + 100;
  push(e);
  frame();
  EXPECT_TRUE(engine->hasFocus());
}

}  // namespace
