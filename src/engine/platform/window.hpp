#pragma once
// The game's window with its GL context (OpenGL ES 3.0, or desktop GL 3.3 core where ES is
// missing) and the graphics device drawing into it.
#include <memory>
#include <string>

#include "engine/render/graphics.hpp"

namespace engine {

struct WindowOptions {
  std::string title = "Quorvel";
  int width = 1280;  // pixels
  int height = 720;
  // Offscreen, on Mesa's software renderer; QUORVEL_HEADLESS=1 asks for it too.
  bool headless = false;
  // Skip OpenGL ES and ask for desktop GL 3.3 core straight away (the fallback where ES is
  // missing; also how its shaders are tested).
  bool desktopGl = false;
};

class Window {
 public:
  // Null, with the reason in the log, when no window or context can be made.
  static std::unique_ptr<Window> open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool headless() const { return headless_; }
  Graphics& graphics() { return *graphics_; }
  // The size of the picture the window shows, in pixels.
  int drawableWidth() const;
  int drawableHeight() const;
  // Window coordinates (events) to drawable pixels, which differ on high-density screens.
  float pixelsPerPoint() const;
  // The display's refresh rate in Hz (60 where it is unknown).
  int refreshRate() const;
  // The desktop's density: 96 dpi on an ordinary screen, times the drawable pixels per window
  // point on a HiDPI one (192 at a scale of 2).
  float dpi() const;
  static constexpr float kDesktopDpi = 96.0f;
  // Shows the frame that was drawn, in step with the display where it offers vertical sync. A
  // context the driver reports as lost is replaced here (recreateContext).
  void present();
  // Makes a new GL context and graphics device for the window; the old ones go. Textures, meshes
  // and render targets make their GPU side again at their next use, so a render target comes back
  // empty and is drawn again by its owner (a changed `graphics().epoch()` tells). The active target
  // stays. False, with the reason in the log, when no context can be made: the old one stays.
  bool recreateContext();
  // Tells the graphics device about a new drawable size (after a resize event).
  void updateDrawableSize();

  // Engine-internal: the SDL window id, to match events to this window.
  unsigned id() const;

 private:
  struct Native;
  explicit Window(std::unique_ptr<Native> native, bool headless);
  void startDevice();

  std::unique_ptr<Native> native_;
  std::unique_ptr<Graphics> graphics_;
  bool headless_;
};

}  // namespace engine
