#include "engine/platform/window.hpp"

#include <SDL.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>

#include "engine/platform/headless.hpp"
#include "engine/platform_log.hpp"

namespace engine {

struct Window::Native {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // How the context was asked for, so that a new one is made the same way.
  bool es = true;
  bool resetNotification = true;

  ~Native() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

namespace {

void logError(std::string_view what) {
  PlatformLog::write(LogSeverity::Error, fmt::format("Window: {}: {}", what, SDL_GetError()));
}

void askForContext(bool es, bool resetNotification) {
  SDL_GL_ResetAttributes();
  // Lets a driver that can tell of a lost context do so (Graphics::contextLost).
  if (resetNotification) SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_LOSE_CONTEXT);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

// LeakSanitizer reports the GL driver's own allocations as leaks once SDL has unloaded the
// driver at shutdown. Sanitizer builds pin every library loaded with the context, so what the
// driver still holds stays reachable.
void keepGlDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool sanitized = true;
#elif defined(__has_feature)
  constexpr bool sanitized = __has_feature(address_sanitizer);
#else
  constexpr bool sanitized = false;
#endif
  if constexpr (sanitized) {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
          if (info->dlpi_name && info->dlpi_name[0] != '\0') dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
          return 0;
        },
        nullptr);
  }
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
  const bool headless = options.headless || headlessRequested();
  if (headless) selectHeadlessDrivers();
  // Touches and the mouse stay apart: the engine's input decides whether touches act as a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logError("video start failed");
    return nullptr;
  }
  auto native = std::make_unique<Native>();
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // ES first; a context with reset notification first, since a driver may refuse to make one.
  for (const bool es : {true, false}) {
    for (const bool resetNotification : {true, false}) {
      if (native->context || (es && options.desktopGl)) continue;
      askForContext(es, resetNotification);
      native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
      if (!native->window) continue;
      native->context = SDL_GL_CreateContext(native->window);
      native->es = es;
      native->resetNotification = resetNotification;
      if (native->context) break;
      SDL_DestroyWindow(native->window);
      native->window = nullptr;
    }
  }
  if (!native->context) {
    logError("no OpenGL ES 3.0 or OpenGL 3.3 context");
    return nullptr;
  }
  keepGlDriverLoaded();
  return std::unique_ptr<Window>(new Window(std::move(native), headless));
}

Window::Window(std::unique_ptr<Native> native, bool headless) : native_(std::move(native)), headless_(headless) {
  startDevice();
  PlatformLog::write(LogSeverity::Log, fmt::format("Window: {}x{} on {} ({})", drawableWidth(), drawableHeight(),
                                                   graphics_->description(), SDL_GetCurrentVideoDriver()));
}

void Window::startDevice() {
  SDL_GL_MakeCurrent(native_->window, native_->context);
  if (!headless_) SDL_GL_SetSwapInterval(1);  // where the display refuses, the game loop paces itself
  graphics_ = std::make_unique<Graphics>();
  updateDrawableSize();
}

bool Window::recreateContext() {
  askForContext(native_->es, native_->resetNotification);
  SDL_GLContext fresh = SDL_GL_CreateContext(native_->window);
  if (!fresh) {
    logError("no new GL context; drawing stays on the old one");
    SDL_GL_MakeCurrent(native_->window, native_->context);
    return false;
  }
  // The old device goes while its own context is current; what it cannot free went with a lost one.
  const std::shared_ptr<RenderTarget> active = graphics_->activeTarget();
  SDL_GL_MakeCurrent(native_->window, native_->context);
  graphics_.reset();
  SDL_GL_DeleteContext(native_->context);
  native_->context = fresh;
  startDevice();
  graphics_->setActiveTarget(active);
  PlatformLog::write(LogSeverity::Log, fmt::format("Window: a new GL context, {}", graphics_->description()));
  return true;
}

Window::~Window() {
  graphics_.reset();  // before the context it draws with
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(native_->window, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(native_->window, &w, &h);
  return h;
}

float Window::pixelsPerPoint() const {
  int points = 0, unused = 0;
  SDL_GetWindowSize(native_->window, &points, &unused);
  return points > 0 ? float(drawableWidth()) / float(points) : 1.0f;
}

int Window::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(native_->window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}

float Window::dpi() const {
  // A desktop lays out its windows at 96 dots per point; a HiDPI screen shows that as more
  // drawable pixels per window point, which SDL reports through the drawable size.
  return kDesktopDpi * pixelsPerPoint();
}

void Window::present() {
  SDL_GL_SwapWindow(native_->window);
  graphics_->endFrame();
  if (!graphics_->contextLost()) return;
  PlatformLog::write(LogSeverity::Error, "Window: the GL context was lost; making a new one");
  recreateContext();
}

void Window::updateDrawableSize() { graphics_->setScreenSize(drawableWidth(), drawableHeight()); }

unsigned Window::id() const { return SDL_GetWindowID(native_->window); }

}  // namespace engine
