/*
 * Maps a canvas between its world space and pixels, and fits its root rectangle to the area it
 * covers. The conversions and the projection branch on `activeCamera`: with a camera they go
 * through it, without one a world unit is a pixel. `place` works out the scale and writes the
 * root's transform from the same size and camera. Creation makes sure of a rectangle, registers
 * the canvas with the UI system and places it; destruction takes it off again.
 */
#include "engine/ui/canvas.hpp"

#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas_draw_list.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

namespace {

// Overlay and Target canvases see any z; Camera ones are clipped by their camera's planes.
constexpr float kOverlayDepth = 10000.0f;

}  // namespace

Canvas::Canvas() : drawList_(std::make_unique<CanvasDrawList>()) {}

// The copy gets an empty draw list of its own, and its scale factor stays 1 until its own `place`.
Canvas::Canvas(const Canvas& other)
    : Cloneable(other),
      mode(other.mode),
      camera(other.camera),
      planeDistance(other.planeDistance),
      target(other.target),
      clearColor(other.clearColor),
      sortingOrder(other.sortingOrder),
      drawList_(std::make_unique<CanvasDrawList>()) {}

Canvas::~Canvas() = default;

std::shared_ptr<Camera> Canvas::activeCamera() const {
  if (mode != CanvasMode::Camera) return nullptr;
  return camera ? camera : Camera::main();
}

Vector2 Canvas::pixelSize() const {
  // A Target canvas without a target covers zero pixels, so callers that divide by the size must
  // guard against it.
  if (mode == CanvasMode::Target)
    return target ? Vector2{float(target->width()), float(target->height())} : Vector2{};
  const ScreenMetrics screen = engine().platform().screen();
  return {float(screen.width), float(screen.height)};
}

float Canvas::dpi() const {
  const float dpi = engine().platform().screen().dpi;
  return dpi > 0 ? dpi : 160.0f;
}

Vector2 Canvas::worldToPixel(Vector3 world) const {
  if (auto cam = activeCamera()) {
    const Vector3 p = cam->worldToScreenPoint(world);
    return {p.x, p.y};
  }
  return {world.x, world.y};
}

Vector3 Canvas::pixelToWorld(Vector2 pixel) const {
  if (auto cam = activeCamera()) return cam->screenToWorldPoint({pixel.x, pixel.y, planeDistance});
  return {pixel.x, pixel.y, 0.0f};
}

Matrix4x4 Canvas::viewProjection() const {
  if (auto cam = activeCamera()) return cam->projectionMatrix() * cam->worldToCameraMatrix();
  const Vector2 size = pixelSize();
  // At least one pixel each way, so an empty size does not give a projection of zero width or
  // height.
  return Matrix4x4::ortho(0, std::max(size.x, 1.0f), 0, std::max(size.y, 1.0f), -kOverlayDepth,
                          kOverlayDepth);
}

void Canvas::place() {
  RectTransform* rect = rectTransform();
  if (!rect) return;
  const Vector2 pixels = pixelSize();
  const CanvasScaler* scaler = gameObject().getComponent<CanvasScaler>();
  scaleFactor_ = scaler && scaler->isActiveAndEnabled() ? scaler->scaleFor(pixels, dpi()) : 1.0f;

  // The root covers the pixels: its world space is pixels, or the camera's view at the plane.
  float unitScale = scaleFactor_;
  Vector3 centre{pixels.x * 0.5f, pixels.y * 0.5f, 0.0f};
  if (auto cam = activeCamera()) {
    // The camera must have the canvas's pixel size before `screenToWorldPoint` below turns the
    // pixel centre into a world point.
    if (cam->pixelWidth() != int(pixels.x) || cam->pixelHeight() != int(pixels.y))
      cam->setPixelSize(int(pixels.x), int(pixels.y));
    // World units per pixel times pixels per canvas unit: with scale 2, an orthographic size of 5
    // and 1000 pixels of height, 2 * 10 / 1000 = 0.02.
    unitScale *= 2.0f * cam->orthographicSize / std::max(pixels.y, 1.0f);
    centre = cam->screenToWorldPoint({pixels.x * 0.5f, pixels.y * 0.5f, planeDistance});
  }
  RectValues v;
  v.anchorMin = v.anchorMax = {0, 0};
  v.pivot = {0.5f, 0.5f};
  v.anchoredPosition = {centre.x, centre.y};
  // In canvas units, so the local scale brings it back to full size: 1000 pixels at scale 2 are
  // 500 units, and 500 * 0.02 = 10 world units, the whole view height above.
  v.sizeDelta = pixels / scaleFactor_;
  transform().setLocalScale({unitScale, unitScale, unitScale});
  transform().setLocalRotation({});
  const Vector3 p = transform().localPosition();
  // The rectangle's values carry only x and y; the depth of the canvas plane has to be set on the
  // transform.
  transform().setLocalPosition({p.x, p.y, centre.z});
  if (rect->values() != v) rect->setValues(v);
}

Canvas* canvasOf(const GameObject& object) {
  // Up the rectangles, which know their object's canvas without a look through its components.
  Canvas* found = nullptr;
  // The walk goes on to the root and later finds replace earlier ones, so the outermost canvas
  // wins.
  for (const GameObject* at = &object; at; at = at->parent()) {
    if (const auto* rect = at->getComponent<RectTransform>()) {
      if (rect->parts().canvas) found = rect->parts().canvas;
    } else if (auto* canvas = at->getComponent<Canvas>()) {
      found = canvas;
    }
  }
  return found;
}

std::optional<Vector2> screenToLocal(const RectTransform& rect, Vector2 pixel) {
  const Canvas* canvas = canvasOf(rect.gameObject());
  if (!canvas) return std::nullopt;
  const Vector3 world = canvas->pixelToWorld(pixel);
  return rect.worldToLocal({world.x, world.y});
}

void Canvas::forceUpdateCanvases(Engine& engine) { UiSystem::of(engine).update(); }

void Canvas::onCreated() {
  // Must come first: `place` does nothing without a rectangle.
  if (!rectTransform()) gameObject().addComponent<RectTransform>();
  UiSystem::of(engine()).addCanvas(*this);
  place();
}

void Canvas::onDestroyed() { UiSystem::of(engine()).removeCanvas(*this); }

}  // namespace engine::ui
