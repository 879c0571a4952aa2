// Zooming the page about a screen point (two fingers, the wheel), moving it with the mouse,
// fitting it into its rectangle, and keeping the brush off while the page moves.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "canvas/view_coloring.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "support/loger.hpp"

namespace tavo::game::coloring::quorvel {

namespace {

using tavo::base::log::Loger;

// Compares squared lengths, so positions less than 1e-5 apart count as equal; between frames, a
// slower creep passes for standing still.
bool sameVector(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < 1e-10f;
}

bool touching(const engine::Touch& t) {
  return t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
}

}  // namespace

// The present size is taken as the size at a sizeDelta of zero, so a delta left by an earlier fit
// has to be cleared first.
void ViewColoring::fitToRect(const char* logBefore, const char* logAfter) {
  engine::ui::RectTransform* rect = rectTransform.get();
  if (!rect || widthInit <= 0 || heightInit <= 0) return;
  const engine::Vector2 size = rect->size();
  Loger::get().d(TAG, fmt::format(fmt::runtime(logBefore), size.x, size.y));
  // The smaller ratio keeps the whole picture inside: a 500 by 400 rectangle and a 1000 by 1000
  // picture give min(0.5, 0.4) = 0.4. The delta is then 750 by 600, and 1250 by 1000 scaled by 0.4
  // covers 500 by 400 again.
  preScale = std::min(size.x / widthInit, size.y / heightInit);
  if (!(preScale > 0)) preScale = 1;  // an empty rectangle: the picture at its own size
  transform().setLocalScale({preScale, preScale, 1});
  // Scaled by preScale, the rectangle covers what it covered before.
  rect->setSizeDelta({size.x / preScale - size.x, size.y / preScale - size.y});
  const engine::Vector2 after = rect->size();
  Loger::get().d(TAG, fmt::format(fmt::runtime(logAfter), after.x, after.y));
}

void ViewColoring::ChangeSizeAndScale() {
  engine::ui::RectTransform* rect = rectTransform.get();
  if (!rect || widthInit == 0 || heightInit == 0) return;
  // Takes back the enlargement of the previous fit; otherwise fitToRect would measure it as part
  // of the layout's size.
  rect->setSizeDelta({0, 0});
  const engine::Vector2 size = rect->size();
  Loger::get().d(TAG, fmt::format("ChangeSizeAndScale after set sizeDelta to zero ({0} : {1})",
                                  size.x, size.y));
  fitToRect("ChangeSizeAndScale before set sizeDelta ({0} : {1})",
            "ChangeSizeAndScale after set sizeDelta ({0} : {1})");
  // fitToRect leaves the bare preScale as local scale, so the zoom has to be put back on top.
  ChangeScaleAndPosition(scaleCurr, pointFocusCurr);
}

void ViewColoring::OnChangeSize(float, float) {
  ChangeSizeAndScale();
  UpdateRenderRawImage();
}

void ViewColoring::OnChangeScaleCanvas(float) { ChangeSizeAndScale(); }

void ViewColoring::ChangeScaleAndPosition() { ChangeScaleAndPosition(scaleCurr, pointFocusCurr); }

// `scale` is relative to the fitted size, so the local scale is scale * preScale. Without a camera
// the focus can't be converted, and the page is only rescaled.
void ViewColoring::ChangeScaleAndPosition(float scale, Vector2 pointFocus) {
  const float s = std::clamp(scale, scaleMin, scaleMax);
  const std::shared_ptr<engine::Camera> camera = engine::Camera::main();
  engine::Transform& t = transform();
  if (camera) {
    const engine::Vector3 world = camera->screenToWorldPoint({pointFocus.x, pointFocus.y, 0});
    const engine::Vector3 before = t.inverseTransformPoint(world);
    t.setLocalScale({s * preScale, s * preScale, 1});
    const engine::Vector3 after = t.inverseTransformPoint(world);
    const engine::Vector3 p = t.localPosition();
    // Multiplying by the new scale turns the local difference into parent units. With the page at
    // 0 and a focus at 100, going from scale 1 to 2 changes the local point from 100 to 50; the
    // shift is (50 - 100) * 2 = -100, and local 100 lands on -100 + 200 = 100 again.
    t.setLocalPosition({p.x + (after.x - before.x) * s * preScale,
                        p.y + (after.y - before.y) * s * preScale, p.z});
  } else {
    t.setLocalScale({s * preScale, s * preScale, 1});
  }
  scaleCurr = s;
  pointFocusCurr = pointFocus;
}

void ViewColoring::updatePinch() {
  const engine::Input& input = engine().input();
  const auto& touches = input.touches();
  if (touches.size() != 2 || !touching(touches[0]) || !touching(touches[1])) {
    // -1 marks that no pinch is under way, so the next two fingers take a new baseline.
    initialDistance = -1;
    return;
  }
  const engine::Vector2 a = touches[0].position, b = touches[1].position;
  const float distance = std::hypot(a.x - b.x, a.y - b.y);
  const bool began = touches[0].phase == engine::TouchPhase::Began ||
                     touches[1].phase == engine::TouchPhase::Began;
  if (began || initialDistance == -1) {
    // Later frames are measured against this start, not the frame before, so rounding doesn't
    // build up: 200 apart growing to 300 turns a zoom of 1 into 1.5.
    initialDistance = distance;
    initialScale = transform().localScale().x / preScale;
    return;
  }
  if (initialDistance <= 0) return;  // two fingers on one spot: no scale to take
  ChangeScaleAndPosition(initialScale * (distance / initialDistance),
                         {(a.x + b.x) / 2, (a.y + b.y) / 2});
}

void ViewColoring::updateWheel() {
  const engine::Input& input = engine().input();
  const float d = input.mouseScrollDelta().y;
  if (!isMouseIn || d == 0) return;
  // A delta of 1 multiplies the zoom by 1.1 and -1 by 0.9; at -10 or below the factor is no longer
  // positive and the clamp decides.
  ChangeScaleAndPosition((d / 10 + 1) * transform().localScale().x / preScale,
                         input.mousePosition());
}

void ViewColoring::updateMouseDrag() {
  const engine::Input& input = engine().input();
  const Vector2 mouse = input.mousePosition();
  // Whether the pointer is inside counts only at the press: a drag goes on after leaving, and a
  // press outside doesn't become one on entering.
  if (input.mouseButtonDown(0))
    isMouseDrag = isMouseIn;
  else if (!input.mouseButtonHeld(0))
    isMouseDrag = false;
  const std::shared_ptr<engine::Camera> camera = engine::Camera::main();
  const engine::Transform* parent = transform().parent();
  if (isMouseDrag && camera && parent && (mouse.x != mousePrev.x || mouse.y != mousePrev.y)) {
    // The page moves with the pointer: the point under it stays under it.
    const engine::Vector3 from =
        parent->inverseTransformPoint(camera->screenToWorldPoint({mousePrev.x, mousePrev.y, 0}));
    const engine::Vector3 to =
        parent->inverseTransformPoint(camera->screenToWorldPoint({mouse.x, mouse.y, 0}));
    const engine::Vector3 p = transform().localPosition();
    transform().setLocalPosition({p.x + to.x - from.x, p.y + to.y - from.y, p.z});
  }
  // Stored on frames without a drag too, or a new drag would start with a jump.
  mousePrev = mouse;
}

// `time` is 0 while the page moves, then counts the seconds it has stood still, and is -1 once the
// colliders have been switched back on, so that happens once per stop.
void ViewColoring::updateBrushSuspension() {
  const engine::Transform& t = transform();
  const bool still =
      sameVector(t.localPosition(), positionPrev) && sameVector(t.localScale(), scalePrev);
  if (still && time >= 0)
    time += float(engine().time().deltaTime());
  else if (!still)
    time = 0;
  if (!poligonsCurr.empty()) {
    if (time == 0) {
      for (ColoringPoligon* poligon : poligonsCurr) poligon->ColaiderEnable(false);
    } else if (time >= timeoutActivate) {
      for (ColoringPoligon* poligon : poligonsCurr)
        if (!poligon->IsFill()) poligon->ColaiderEnable(true);
      time = -1;
    }
  }
  positionPrev = t.localPosition();
  scalePrev = t.localScale();
}

}  // namespace tavo::game::coloring::quorvel
