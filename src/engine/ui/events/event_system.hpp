#pragma once
// Routes the frame's input to the UI. Every finger and the mouse is a pointer: what lies under
// it is found by the raycaster (the topmost graphic that takes hits, over every screen canvas,
// the highest sorting order first), and the pointer's story is told to the handlers:
//
//   enter / exit   as the pointer comes over an object and leaves it (the mouse always; a
//                  finger while it is down)
//   down           at the press, to the first object upwards that handles it
//   potential drag at the press, to what would drag
//   begin drag     once the pointer is `dragThreshold` pixels from its press; the press then
//                  belongs to the drag: the pressed object gets its up and no click
//   drag / end     while it moves, and at the release
//   up / click     at the release: up to what took the press, a click too when the release is
//                  over the same handler and no drag took it over
//   scroll         the mouse wheel, to the first scroll handler under the mouse
//
// It runs once per frame right after the input snapshot, before any component's step, on
// layouts brought up to date first. When the first finger also drives the mouse
// (`Input::touchesAsMouse`), frames with fingers down are told once, as touches.
#include <map>
#include <vector>

#include "engine/ui/events/pointer_event.hpp"

namespace engine {
class Engine;
}

namespace engine::ui {

class UiSystem;

class EventSystem {
 public:
  EventSystem(Engine& engine, UiSystem& ui) : engine_(engine), ui_(ui) {}

  float dragThreshold = 10.0f;  // pixels

  // One frame of input.
  void process();
  // Everything under a screen point that takes hits, topmost first.
  std::vector<RaycastHit> raycastAll(Vector2 pixel) const;
  // The pointer as last seen; null for a finger that is up.
  const PointerEventData* pointer(int pointerId) const;

 private:
  void processPointer(PointerEventData& data, Vector2 position, bool pressed, bool released,
                      bool hovers);
  void updateHover(PointerEventData& data, GameObject* target);
  void press(PointerEventData& data, GameObject* target);
  void drag(PointerEventData& data);
  void release(PointerEventData& data, GameObject* target);

  Engine& engine_;
  UiSystem& ui_;
  std::map<int, PointerEventData> pointers_;
};

}  // namespace engine::ui
