#pragma once
// The root of a UI tree: what it is drawn onto and how big its units are.
//
// - Overlay: over the screen, after the world; its world space is screen pixels (origin at the
//   bottom-left), so a rectangle's world corners are where it shows.
// - Camera: in the world, `planeDistance` in front of a camera (the main one when none is set),
//   sized to fill that camera's view; world points under the pointer are the camera's own, as
//   the colouring page needs.
// - Target: into a render target, as Overlay does into the screen.
//
// The canvas sizes its own rectangle (the screen or target in canvas units, a CanvasScaler on
// the same object deciding the units) and lays out, draws and hit-tests everything below it.
// A canvas is a root object; one below another canvas is part of that one.
#include <memory>
#include <optional>

#include "engine/render/camera.hpp"
#include "engine/render/color.hpp"
#include "engine/render/render_target.hpp"
#include "engine/ui/geometry.hpp"
#include "engine/ui/ui_behaviour.hpp"

namespace engine::ui {

class CanvasDrawList;

enum class CanvasMode { Overlay, Camera, Target };

class Canvas : public Cloneable<Canvas, UiBehaviour> {
 public:
  Canvas();
  Canvas(const Canvas& other);
  ~Canvas() override;

  CanvasMode mode = CanvasMode::Overlay;
  std::shared_ptr<Camera> camera;        // Camera mode; none: the main camera
  float planeDistance = 100.0f;          // Camera mode
  std::shared_ptr<RenderTarget> target;  // Target mode
  std::optional<Color> clearColor;       // Target mode: the target is cleared first
  // Overlay canvases draw in this order over the screen, the highest on top (and first to be
  // hit); Camera canvases draw with the world, before every Overlay one.
  int sortingOrder = 0;

  // Pixels per canvas unit, from the scaler (1 without one); current after `place()`.
  float scaleFactor() const { return scaleFactor_; }
  // The pixels the canvas covers: the screen's, or the target's.
  Vector2 pixelSize() const;
  // The screen's density in dots per inch (160 when the platform does not know).
  float dpi() const;
  // Pixels of a density-independent unit (1/160 inch): 1 on a 160-dpi screen.
  float density() const { return dpi() / 160.0f; }

  // Between the canvas's world space and the pixels it covers (origin bottom-left).
  Vector2 worldToPixel(Vector3 world) const;
  Vector3 pixelToWorld(Vector2 pixel) const;
  // World space to clip space, as the canvas is drawn.
  Matrix4x4 viewProjection() const;
  // The camera a Camera canvas draws with; null for the other modes or when there is none.
  std::shared_ptr<Camera> activeCamera() const;

  // Brings every canvas of the engine up to date at once: layout, geometry, draw lists. Normally
  // done before each frame's input and before drawing; after building UI in code, call it to
  // read the resolved rectangles straight away.
  static void forceUpdateCanvases(Engine& engine);

  // Engine-internal.
  void place();  // sizes the root rectangle and places it for this frame
  CanvasDrawList& drawList() { return *drawList_; }

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  float scaleFactor_ = 1.0f;
  std::unique_ptr<CanvasDrawList> drawList_;
};

// The canvas an object belongs to (the outermost one above it), or null.
Canvas* canvasOf(const GameObject& object);
class RectTransform;
// A screen pixel in the rectangle's own space, through its canvas; none off any canvas or for
// a rectangle squashed flat.
std::optional<Vector2> screenToLocal(const RectTransform& rect, Vector2 pixel);

}  // namespace engine::ui
