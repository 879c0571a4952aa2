#pragma once
// Hands the window's events to the engine between frames: touches, mouse, wheel and the back key
// go into the input snapshot's raw events; focus, minimising and the app going to the background
// become focus and pause notifications; closing the window asks the engine to quit.
#include <cstdint>
#include <map>

#include "engine/platform/window.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

class EventPump {
 public:
  // Both must outlive the pump.
  EventPump(Engine& engine, Window& window) : engine_(engine), window_(window) {}

  // Handles every event waiting; call once before each frame.
  void pump();

 private:
  void handle(const void* sdlEvent);
  void handleWindowEvent(const void* sdlEvent);
  void handleFinger(const void* sdlEvent);
  // SDL finger ids are large and arbitrary; the game sees small ones, the lowest free first.
  int32_t fingerIdOf(int64_t sdlFinger);
  // Window points (y down) to screen pixels (origin bottom-left, y up).
  Vector2 toScreen(float x, float y) const;

  Engine& engine_;
  Window& window_;
  std::map<int64_t, int32_t> fingers_;
};

}  // namespace engine
