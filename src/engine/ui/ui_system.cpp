/*
 * Keeps the UI's layouts and draw lists current and draws them in order. Canvases and watched
 * layouts register here and are tracked by weak references. An update places the canvases,
 * rebuilds changed layouts and only then refreshes the draw lists, so these are built from the new
 * rectangles. Pointer search and drawing share one ordering, walked in opposite directions.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/render/graphics.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_draw_list.hpp"
#include "engine/ui/layout/layout_input.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

namespace {

// Layouts that move other layouts (a group sizing a fitted list) settle within a few rounds.
constexpr int kLayoutRounds = 4;

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(engine, *this) {
  frameService_ = engine.addFrameService([this] { events_.process(); });
  sceneListener_ = engine.addSceneLoadedListener([this](Scene&) { update(); });
}

UiSystem::~UiSystem() {
  // Both hooks capture this, so they must be gone before the object is.
  engine_.removeFrameService(frameService_);
  engine_.removeSceneLoadedListener(sceneListener_);
}

void UiSystem::addCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [](const auto& ref) { return !ref; });
  canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&canvas](const auto& ref) { return !ref || ref.get() == &canvas; });
}

void UiSystem::watchLayout(Component& component, LayoutController& controller) {
  watched_.push_back({&component, &controller});
}

std::vector<Canvas*> UiSystem::liveCanvases() const {
  std::vector<Canvas*> live;
  for (const auto& ref : canvases_) {
    Canvas* canvas = ref.get();
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    // A canvas below another is part of that one.
    const GameObject* up = canvas->gameObject().parent();
    while (up && !up->getComponent<Canvas>()) up = up->parent();
    // The walk reached the root without meeting a Canvas; an ancestor's Canvas counts even when it
    // is disabled.
    if (!up) live.push_back(canvas);
  }
  return live;
}

void UiSystem::markChangedLayouts() {
  // The controller pointer is raw and may be followed only while its component lives, so dead
  // entries go before the loop.
  std::erase_if(watched_, [](const Watched& w) { return !w.component; });
  for (const Watched& w : watched_) {
    Component* c = w.component.get();
    if (!isLive(*c) || !w.controller->layoutChanged()) continue;
    if (auto* rect = c->gameObject().getComponent<RectTransform>()) layout_.mark(*rect);
  }
}

void UiSystem::updateLayout() {
  for (Canvas* canvas : liveCanvases()) canvas->place();
  // One rebuild may change what another layout depends on. The loop ends early once nothing is
  // marked; what still changes after the last round waits for the next call.
  for (int round = 0; round < kLayoutRounds; ++round) {
    markChangedLayouts();
    if (layout_.empty()) break;
    layout_.rebuildPending();
  }
}

void UiSystem::update() {
  updateLayout();
  for (Canvas* canvas : liveCanvases()) canvas->drawList().update(*canvas);
}

std::vector<Canvas*> UiSystem::screenCanvasesTopmostFirst() const {
  std::vector<Canvas*> screen;
  for (Canvas* canvas : liveCanvases())
    if (canvas->mode != CanvasMode::Target) screen.push_back(canvas);
  // Overlay 0, Camera 5 and Overlay 2 become Overlay 2, Overlay 0, Camera 5; equal ones keep the
  // order in which they registered.
  std::stable_sort(screen.begin(), screen.end(), [](const Canvas* a, const Canvas* b) {
    const bool aOverlay = a->mode == CanvasMode::Overlay, bOverlay = b->mode == CanvasMode::Overlay;
    if (aOverlay != bOverlay) return aOverlay;
    return a->sortingOrder > b->sortingOrder;
  });
  return screen;
}

void UiSystem::render(Graphics& graphics) {
  update();
  for (Canvas* canvas : liveCanvases())
    if (canvas->mode == CanvasMode::Target) graphics.execute(canvas->drawList().commands());
  std::vector<Canvas*> screen = screenCanvasesTopmostFirst();
  // Backwards, so the canvas that pointer search tries first is drawn last, on top.
  for (auto it = screen.rbegin(); it != screen.rend(); ++it)
    graphics.execute((*it)->drawList().commands());
}

}  // namespace engine::ui
