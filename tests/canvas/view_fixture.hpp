#pragma once
// A colouring view on a driven engine, set up as the colouring screen sets it up: a 400 x 300
// area in the middle of the 1280 x 720 screen holding the view, a main camera whose world units
// are screen pixels, the region template, the two brush circles, and the palette bar wired to
// the view. Taps and pinches go in at the engine's input boundary. ViewTest is the tests'
// fixture; ViewRig alone serves the benchmarks.
#include <memory>
#include <string>
#include <vector>

#include "canvas/canvas_look.hpp"
#include "canvas/poligon_fixture.hpp"
#include "canvas/view_coloring.hpp"
#include "canvas/view_colors.hpp"
#include "engine/physics2d/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout/box_layout_group.hpp"
#include "engine/ui/templates.hpp"
#include "engine/ui/ui_objects.hpp"

namespace quorvel::testing {

using tavo::game::coloring::quorvel::ViewColoring;

// Nine regions of four pixels, three of each colour, in a 6 x 6 picture shown 50 times enlarged.
inline const std::vector<std::string> kNineRegions = {"aabbcc", "aabbcc", "bbccaa",
                                                      "bbccaa", "ccaabb", "ccaabb"};

class ViewRig {
 public:
  static constexpr engine::Vector2 kCentre{640, 360};
  static constexpr float kEntry = 100;  // an entry's normal size

  explicit ViewRig(EngineDriver& driven) : driver_(driven) {
    namespace canvas = tavo::game::coloring::quorvel;
    canvas::setUpColoringLayers(engine::Physics2D::of(engine()));
    camera = std::make_shared<engine::Camera>();
    camera->setPixelSize(1280, 720);
    camera->orthographicSize = 360;
    camera->position = {kCentre.x, kCentre.y, -10};
    engine::Camera::setMain(camera);

    auto& root = engine::ui::createCanvas(engine(), "Canvas");
    engine::ui::RectTransform& area =
        engine::ui::createUiObject(engine(), "Area", &root.gameObject());
    area.setSizeDelta({400, 300});
    engine::ui::RectTransform& rect =
        engine::ui::createUiObject(engine(), "ViewColoring", &area.gameObject());
    rect.stretchToParent();
    rect.gameObject().addComponent<engine::ui::RawImage>();
    view = &rect.gameObject().addComponent<ViewColoring>();
    assets = canvas::pageAssets();
    engine::GameObject& holder = engine().createObject("Templates");
    holder.setActive(false);
    view->templateCP = &canvas::createPoligonTemplate(engine(), "Poligon", assets, &holder);
    view->materialFill = assets.fill;
    view->goBrushCircleSmall = &canvas::createBrushCircle(engine(), "BrushSmall", 0.5f, nullptr);
    view->goBrushCircleBig = &canvas::createBrushCircle(engine(), "BrushBig", 2.0f, nullptr);

    auto& templates = engine::ui::Templates::of(engine());
    templates.define(canvas::kItemColorTemplate,
                     [](engine::GameObject& entry) { canvas::buildItemColor(entry, kEntry); });
    engine::ui::RectTransform& barRect =
        engine::ui::createUiObject(engine(), "ViewColors", &root.gameObject());
    barRect.gameObject().addComponent<engine::ui::HorizontalLayoutGroup>();
    bar = &barRect.gameObject().addComponent<ViewColors>();
    bar->templateItemColor = templates.get(canvas::kItemColorTemplate);
  }

  // The page built on the view and the bar, wired as the colouring screen wires them.
  void build(const std::vector<std::string>& rows = kNineRegions) {
    ownPage = outlinedPage(rows);
    build(*ownPage);
  }
  // The view moves the page's outlines to its centre: a page serves one view.
  void build(Coloring& coloring) {
    page = &coloring;
    driver_.step();  // the view's first frame makes its gesture detector
    view->CreatePoligons(*page);
    bar->CreateColors(*page);
    ViewColoring* canvas = view;
    ViewColors* palette = bar;
    bar->eventSelectColor.addListener(
        [canvas](engine::GameObject*, ItemColor* item) { canvas->SetColorCurrent(item->color); });
    view->eventPantingChange.addListener(
        [palette](tavo::base::Color c, int32_t painted, int32_t left) {
          palette->SetProgress(c, painted, left);
        });
  }

  // The screen point of a picture point (pixels from the picture's lower-left corner), as the
  // view shows it now.
  engine::Vector2 screenOf(engine::Vector2 picture) const {
    const engine::Vector3 world = view->transform().transformPoint(
        {picture.x - view->widthInit / 2, picture.y - view->heightInit / 2, 0});
    const engine::Vector3 screen = camera->worldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  // The middle of a 2 x 2 block of kNineRegions.
  engine::Vector2 blockCentre(int column, int row) const {
    return screenOf({float(2 * column + 1), float(2 * row + 1)});
  }

  // A finger down and, a frame later, up, then one more frame for the trigger step.
  void tap(engine::Vector2 at, int32_t finger = 0) {
    driver_.input().injectTouchDown(finger, at);
    driver_.step();
    driver_.input().injectTouchUp(finger, at);
    driver_.step(2);
  }

  ColoringPoligon& poligon(size_t region) { return *view->poligons.at(region); }
  std::vector<size_t> filledRegions() const {
    std::vector<size_t> filled;
    for (size_t i = 0; i < page->groups.size(); ++i)
      if (page->groups[i]->IsFill()) filled.push_back(i);
    return filled;
  }

  std::shared_ptr<engine::Camera> camera;
  tavo::game::coloring::quorvel::PoligonAssets assets;
  ViewColoring* view = nullptr;
  ViewColors* bar = nullptr;
  Coloring* page = nullptr;
  std::unique_ptr<Coloring> ownPage;

 private:
  engine::Engine& engine() { return driver_.engine(); }
  EngineDriver& driver_;
};

class ViewTest : public EngineTest, public ViewRig {
 protected:
  ViewTest() : ViewRig(driver) {}
  using EngineTest::engine;
};

}  // namespace quorvel::testing
