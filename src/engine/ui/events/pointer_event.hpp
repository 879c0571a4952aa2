#pragma once
// One pointer as the event system follows it: a finger (its id) or the mouse (kMouse). The same
// object is handed to every handler of that pointer, press to release.
#include <vector>

#include "engine/runtime/weak_ref.hpp"
#include "engine/ui/geometry.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;

// What lies under a point: the topmost graphic that takes hits.
struct RaycastHit {
  WeakRef<GameObject> object;
  Vector2 screenPosition;  // pixels, origin bottom-left
  Vector3 worldPosition;   // in the hit canvas's world space
  int sortingOrder = 0;    // of the canvas it belongs to
};

struct PointerEventData {
  static constexpr int kMouse = -1;  // the mouse's left button

  int pointerId = kMouse;
  Vector2 position;       // pixels, origin bottom-left
  Vector2 delta;          // since the last frame
  Vector2 pressPosition;  // where it went down
  Vector2 scrollDelta;    // wheel notches this frame (y up is away from the player)
  RaycastHit currentRaycast;
  RaycastHit pressRaycast;

  WeakRef<GameObject> pointerEnter;          // the object it is over
  std::vector<WeakRef<GameObject>> hovered;  // that object and its ancestors that got an enter
  WeakRef<GameObject> pointerPress;          // what took the press (a down or click handler)
  WeakRef<GameObject> rawPointerPress;       // what was hit at the press
  WeakRef<GameObject> pointerDrag;           // what drags with it
  bool eligibleForClick = false;             // until a drag takes it over
  bool dragging = false;
  bool useDragThreshold = true;  // a handler may start drags at once
  int clickCount = 0;
  double clickTime = -1.0;  // game time of the last click

  bool isMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace engine::ui
