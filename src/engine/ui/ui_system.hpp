#pragma once
// The engine's UI: its canvases, the queue of layouts to rebuild, the layouts that watch for
// changes, and the event system. One per engine (`UiSystem::of`), made when the first canvas
// appears.
//
// Per frame: right after the input snapshot the event system brings everything up to date
// (`update`) and routes the input; the render step calls `render` after the world pass, which
// updates again (for what the frame's components changed) and draws the canvases. A scene's
// layouts are also rebuilt as soon as it is loaded, so its components see resolved rectangles
// in their first frame.
#include <memory>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/ui/events/event_system.hpp"
#include "engine/ui/layout/layout_rebuilder.hpp"

namespace engine {
class Graphics;
}

namespace engine::ui {

class Canvas;
class LayoutController;

class UiSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem& of(Engine& engine) { return engine.services().get<UiSystem>(); }

  // Canvases placed, and the layouts that changed or were marked rebuilt.
  void updateLayout();
  // `updateLayout`, then every canvas's draw list.
  void update();
  // `update`, then the canvases in drawing order: render-target ones, Camera ones, then the
  // Overlay ones by sorting order (the highest last, on top).
  void render(Graphics& graphics);

  LayoutQueue& layout() { return layout_; }
  EventSystem& events() { return events_; }
  // Screen canvases (Overlay, then Camera), the topmost first: the order pointer hits search.
  std::vector<Canvas*> screenCanvasesTopmostFirst() const;

  // Engine-internal: canvases and layout controllers announce themselves when created.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  void watchLayout(Component& component, LayoutController& controller);

 private:
  std::vector<Canvas*> liveCanvases() const;
  void markChangedLayouts();

  Engine& engine_;
  LayoutQueue layout_;
  EventSystem events_;
  std::vector<WeakRef<Canvas>> canvases_;
  struct Watched {
    WeakRef<Component> component;
    LayoutController* controller;
  };
  std::vector<Watched> watched_;
  Engine::HookId frameService_ = 0;
  Engine::HookId sceneListener_ = 0;
};

}  // namespace engine::ui
