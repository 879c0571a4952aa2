#pragma once
// The frame's input snapshot. The platform layer (SDL events) and tests feed raw events through
// the inject* calls between frames; at the start of each frame the engine folds them into the
// snapshot that every reader sees for the whole frame.
//
// Positions are screen pixels with the origin at the bottom-left corner, y up (the orientation
// of pictures and render targets). Each finger and mouse button changes state at most once per
// frame: an event that would make a second change (a press and a release between two frames)
// waits, with every event after it, for the next frame, so a quick click is seen as a press in
// one frame and a release in the next.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/vector2.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int32_t fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  friend bool operator==(const Touch&, const Touch&) = default;
};

class Input {
 public:
  static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

  // The snapshot, the same for the whole frame.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  bool mouseButtonDown(int button) const;  // went down this frame
  bool mouseButtonUp(int button) const;    // went up this frame
  bool mouseButtonHeld(int button) const;
  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 mouseScrollDelta() const { return scrollDelta_; }
  bool backReleased() const { return backReleased_; }  // Escape / Android back

  // Whether the first finger also acts as mouse button 0 (and moves the mouse). Off by default.
  bool touchesAsMouse() const { return touchesAsMouse_; }
  void setTouchesAsMouse(bool on) { touchesAsMouse_ = on; }

  // Raw events, main thread, applied at the next snapshot.
  void injectTouchDown(int32_t fingerId, Vector2 position);
  void injectTouchMove(int32_t fingerId, Vector2 position);
  void injectTouchUp(int32_t fingerId, Vector2 position);
  void injectTouchCancel(int32_t fingerId);
  void injectMouseMove(Vector2 position);
  void injectMouseButton(int button, bool down);
  void injectWheel(Vector2 delta);
  void injectBackReleased();
  size_t pendingEvents() const { return pending_.size(); }

  // The engine's input-snapshot step.
  void takeSnapshot();

 private:
  struct Event {
    enum class Kind {
      TouchDown,
      TouchMove,
      TouchUp,
      TouchCancel,
      MouseMove,
      MouseButton,
      Wheel,
      Back
    };
    Kind kind;
    int32_t id = 0;  // finger or button
    bool down = false;
    Vector2 value;
  };
  struct FrameChanges;
  bool apply(const Event& event, FrameChanges& changes);
  bool applyTouch(const Event& event, FrameChanges& changes);
  bool applyMouseButton(int button, bool down, FrameChanges& changes);
  Touch* touchOf(int32_t fingerId);

  std::vector<Event> pending_;
  std::vector<Touch> touches_;
  std::array<bool, kMouseButtons> held_{};
  std::array<bool, kMouseButtons> wentDown_{};
  std::array<bool, kMouseButtons> wentUp_{};
  Vector2 mousePosition_;
  Vector2 scrollDelta_;
  bool backReleased_ = false;
  bool touchesAsMouse_ = false;
  int32_t mouseFinger_ = -1;  // the finger acting as the mouse, -1 for none
};

}  // namespace engine
