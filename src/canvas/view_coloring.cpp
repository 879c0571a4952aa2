/*
 * Builds one region object per colour group of the page and drives the view from then on, through
 * taps, fills, highlighting and progress events. A tap places the brush circles for a short time,
 * a group that reports its fill comes back through a listener to onFill, and onFill moves the
 * region between lists, sends progress and paints its box again. The lists of polygons, objects
 * and boxes share one index, the region's place in the page, which the painting code relies on.
 * CreatePoligons must run before anything can be painted, because it makes the render target last.
 */
#include "canvas/view_coloring.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/physics2d/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/runtime/engine.hpp"
#include "parallel/handler.hpp"
#include "support/loger.hpp"

namespace tavo::game::coloring::quorvel {

namespace {

using tavo::base::log::Loger;
using Clock = std::chrono::steady_clock;

// The fraction is kept, so mesh builds shorter than a millisecond still add up over a page of many
// regions.
double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A point as the log shows it: "(x, y)" with one decimal.
std::string text(Vector2 p) { return fmt::format("({:.1f}, {:.1f})", p.x, p.y); }

// The circle is moved before its collider is switched, so it never becomes active at its previous
// place. A missing brush is skipped, and one without a circle collider is only moved.
void setBrushCircle(engine::GameObject* brush, bool enabled, Vector2 world, float z) {
  if (!brush) return;
  brush->transform().setPosition({world.x, world.y, z});
  if (auto* circle = brush->getComponent<engine::CircleCollider2D>()) circle->enabled = enabled;
}

}  // namespace

void ViewColoring::onCreated() {
  View::onCreated();
  // Looked up only when unset, so a reference assigned beforehand is kept.
  if (!rectTransform) rectTransform = gameObject().getComponent<engine::ui::RectTransform>();
  if (!rawImage) rawImage = gameObject().getComponent<engine::ui::RawImage>();
}

void ViewColoring::onFirstFrame() {
  auto listener = std::make_shared<tavo::base::support::SimpleOnGestureListener>();
  engine::WeakRef<ViewColoring> self = this;
  // The listener is shared with the detector and holds the view weakly; once the view is gone a
  // tap just counts as handled.
  listener->onSingleTapUp = [self](const MotionEvent& e) {
    ViewColoring* view = self.get();
    return view ? view->onSingleTapUp(e) : true;
  };
  listener->onDoubleTap = [](const MotionEvent& e) {
    Loger::get().d(TAG, fmt::format("OnDoubleTap: {}", text(e.GetPosition())));
    return false;
  };
  listener->onLongPress = [](const MotionEvent& e) {
    Loger::get().d(TAG, fmt::format("OnLongPress: {}", text(e.GetPosition())));
  };
  gestureDetector = std::make_unique<tavo::base::support::GestureDetector>(*this, listener);
}

void ViewColoring::onFrame() {
  View::onFrame();  // the touch source: OnTouchEvent
  updatePinch();
  updateWheel();
  updateMouseDrag();
  updateBrushSuspension();
  paintOnNewDevice();
}

void ViewColoring::CreatePoligons(Coloring& page) {
  coloring = &page;
  widthInit = float(page.bitmap.width);
  heightInit = float(page.bitmap.height);
  fitToRect("CreatePoligons before set ({0} : {1})", "CreatePoligons after set ({0} : {1})");

  const engine::GameObject* regionTemplate = templateCP.get();
  if (!regionTemplate) {
    Loger::get().e(TAG, "CreatePoligons: no region template (templateCP)");
    return;
  }
  const Clock::time_point start = Clock::now();
  double meshes = 0;
  const Vector2 size{widthInit, heightInit};
  std::vector<bool> onEdge;
  for (size_t i = 0; i < page.groups.size(); ++i) {
    ColoringGroup& group = *page.groups[i];
    engine::GameObject& object = engine().instantiate(*regionTemplate, &gameObject());
    object.setName(regionTemplate->name() + std::to_string(i));
    // x and y must stay at 1: boxOf adds only the object's local position to the mesh vertices, so
    // any other scale would make the stored boxes wrong.
    object.transform().setLocalScale({1, 1, 0});
    // Each region lies 0.001 in front of the one before: region 0 at -0.001, region 249 at -0.25.
    object.transform().setLocalPosition({0, 0, -float(i + 1) / 1000.0f});
    auto* poligon = object.getComponent<ColoringPoligon>();
    if (!poligon) {
      Loger::get().e(TAG, "CreatePoligons: the region template has no ColoringPoligon");
      engine().destroy(object);
      return;
    }
    // The group's own points move to the picture's centre; edge points are found before.
    centreOnPicture(group.pointsCurves, size, onEdge);
    poligon->SetSizeColoring(size);
    poligon->SetGroup(&group);
    poligon->SetColor(group.colorRgb);
    poligon->SetMaterialFill(materialFill);
    const Clock::time_point meshStart = Clock::now();
    poligon->SetPointsCurve(group.pointsCurves, onEdge, 2);
    poligon->SetBorder(0.02f);
    meshes += millisSince(meshStart);
    poligon->SetViewColoring(this);
    poligon->ColaiderEnable(false);
    // The page outlives the view and keeps this listener, so both references are weak and a late
    // fill finds nothing to call.
    engine::WeakRef<ViewColoring> self = this;
    engine::WeakRef<ColoringPoligon> filled = poligon;
    group.SetOnFillListener([self, filled](bool) {
      ViewColoring* view = self.get();
      ColoringPoligon* p = filled.get();
      if (view && p) view->onFill(*p);
    });
    // The three lists grow together, after the last early return, so their indices stay in step.
    // The box is read from the finished meshes and so has to follow SetPointsCurve and SetBorder.
    poligons.push_back(poligon);
    poligonObjects.push_back(&object);
    poligonBoxes.push_back(boxOf(*poligon));
  }
  buildTimings.meshes = meshes;
  buildTimings.polygons = millisSince(start) - meshes;

  const Clock::time_point renderStart = Clock::now();
  СreateRenderRawImage();
  UpdateRenderRawImage();
  // Waits for the GPU; otherwise the render time would cover little more than handing over the
  // commands.
  if (auto* graphics = engine::Graphics::current()) graphics->finish();
  buildTimings.render = millisSince(renderStart);
}

void ViewColoring::onFill(ColoringPoligon& poligon) {
  std::erase(poligonsCurr, &poligon);
  poligonsFill.push_back(&poligon);
  poligon.Fill();
  if (coloring) {
    const auto counts = coloring->GetProgress(poligon.GetColor());
    eventPantingChange.invoke(poligon.GetColor(), counts[0], counts[1]);
  }
  const int32_t count = int32_t(poligons.size());
  // Whole percent, rounded down: 1 of 3 regions gives 33 and 199 of 200 gives 99, so 100 appears
  // only once the count of fills reaches the count of regions.
  eventProgressChange.invoke(count == 0 ? 0 : int32_t(poligonsFill.size()) * 100 / count);
  // Comes after Fill so that the new look is what gets painted. With redrawing off the target
  // stays stale until the next whole painting.
  if (redrawing) UpdateRenderRawImage(poligon);
}

void ViewColoring::SetTextureSource(std::shared_ptr<engine::Texture2D> texture2d) {
  if (!texture2d) return;
  // Only widths are compared: with 1024 held, 512 or another 1024 is ignored and 2048 replaces it.
  if (textureSource && textureSource->width() >= texture2d->width()) return;
  textureSource = std::move(texture2d);
  if (materialFill) materialFill->mainTexture = textureSource;
}

void ViewColoring::SetRedrawing(bool updated) {
  redrawing = updated;
  // Paints the whole page, since any number of fills may have gone unpainted while redrawing was
  // off.
  if (redrawing) UpdateRenderRawImage();
}

void ViewColoring::SetColorCurrent(const tavo::base::Color& color) {
  poligonsCurr.clear();
  for (ColoringPoligon* poligon : poligons) {
    const bool equal = tavo::base::colorsEqual(poligon->GetColor(), color);
    poligon->SetSelect(equal);
    if (equal) poligonsCurr.push_back(poligon);
  }
  // Regions of both the old and the new colour change, so the whole page is painted, even while
  // redrawing is off.
  UpdateRenderRawImage();
}

bool ViewColoring::OnTouchEvent(const MotionEvent& e) {
  Loger::get().d(TAG,
                 fmt::format("OnTouchEvent: {} time: {}", e.GetActionName(), e.GetEventTime()));
  // Touches that arrive before the first frame find no detector and are reported as not handled.
  return gestureDetector && gestureDetector->onTouchEvent(e);
}

bool ViewColoring::onSingleTapUp(const MotionEvent& e) {
  Loger::get().d(TAG, fmt::format("OnSingleTapUp: {}", text(e.GetPosition())));
  const std::shared_ptr<engine::Camera> camera = engine::Camera::main();
  const auto* parent = rectTransform ? rectTransform->parent() : nullptr;
  if (!camera || !parent) return true;
  const Vector2 screen = e.GetPosition();
  const engine::Vector3 world = camera->screenToWorldPoint({screen.x, screen.y, 0});
  // Tested against the parent, not the page's own rectangle, which zooming can make larger than
  // the parent.
  if (!parent->containsWorldPoint({world.x, world.y})) return true;
  EnableBrush({world.x, world.y});
  engine::WeakRef<ViewColoring> self = this;
  tavo::base::support::Handler().postDelayed(
      [self] {
        if (ViewColoring* view = self.get()) view->DisableBrush();
      },
      kBrushMillis);
  return true;
}

// EnableBrush and DisableBrush switch both circles together, so the small one answers for both. A
// missing brush or collider counts as off.
bool ViewColoring::IsBrushEnable() const {
  const engine::GameObject* brush = goBrushCircleSmall.get();
  const auto* circle = brush ? brush->getComponent<engine::CircleCollider2D>() : nullptr;
  return circle && circle->enabled;
}

// The brush lies over the page, its small circle over the big one. The trigger step tells the
// contacts of the collider on top first, so the region under the tap's point fills rather than
// one painted over it that only the wide circle reaches; the wide circle still takes a tap just
// beside a small highlighted region.
void ViewColoring::EnableBrush(Vector2 point) {
  // The last region has the lowest z. With 2000 regions in an unscaled view at z 0 it lies at -2,
  // which puts the big circle at -3 and the small one at -4. Without regions the view's own z is
  // used.
  const float front = poligonObjects.empty() ? transform().position().z
                                             : poligonObjects.back()->transform().position().z;
  setBrushCircle(goBrushCircleBig.get(), true, point, front - 1);
  setBrushCircle(goBrushCircleSmall.get(), true, point, front - 2);
  Loger::get().d(TAG, fmt::format("EnableCircleColaiders position: {}", text(point)));
}

void ViewColoring::DisableBrush() {
  setBrushCircle(goBrushCircleSmall.get(), false, {10000, 10000}, 0);
  setBrushCircle(goBrushCircleBig.get(), false, {10000, 10000}, 0);
  Loger::get().d(TAG, "DisableCircleColaiders");
}

void ViewColoring::onPointerEnter(engine::ui::PointerEventData&) { isMouseIn = true; }

void ViewColoring::onPointerExit(engine::ui::PointerEventData&) { isMouseIn = false; }

}  // namespace tavo::game::coloring::quorvel
