#pragma once
// What a component implements to receive pointer events. A press, a click or a drag goes to the
// first object at or above the hit object that has a handler for it; enter and exit go to the
// hit object and each of its ancestors as the pointer comes and goes. Components that are UI
// behaviours get events only while active and enabled.
#include "engine/ui/events/pointer_event.hpp"

namespace engine::ui {

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(PointerEventData& data) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(PointerEventData& data) = 0;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& data) = 0;
};

// Sent to the object that took the press, wherever the pointer is now.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEventData& data) = 0;
};

// Only when the press and the release found the same handler, and no drag took the press over.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEventData& data) = 0;
};

// At the press, on whatever would drag: a scroll area stops its inertia here.
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void onInitializePotentialDrag(PointerEventData& data) = 0;
};

// Once the pointer has moved the drag threshold away from the press.
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(PointerEventData& data) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(PointerEventData& data) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(PointerEventData& data) = 0;
};

// The mouse wheel over the object.
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void onScroll(PointerEventData& data) = 0;
};

}  // namespace engine::ui
