#pragma once
// A fresh engine with the region template, small pages drawn as rows of colour codes, and a
// stand-in canvas brush, for the region polygon tests.
#include <memory>
#include <string>
#include <vector>

#include "canvas/coloring_poligon.hpp"
#include "canvas/poligon_template.hpp"
#include "canvas/sample_pages.hpp"
#include "coloring/page_fixture.hpp"
#include "common/engine_fixture.hpp"

namespace quorvel::testing {

using tavo::game::coloring::quorvel::ColoringPoligon;
using tavo::game::coloring::quorvel::IColoringBrush;

// A page whose regions have their smoothed outlines (rows in texture order, as bitmapOf).
inline std::unique_ptr<Coloring> outlinedPage(const std::vector<std::string>& rows) {
  auto page = std::make_unique<Coloring>();
  segment(*page, rows);
  page->CreatePoints();
  page->InterpolatePaths(page->interpolatePath);
  return page;
}

// The canvas as a polygon sees it: a brush that is on or off, and how often it was switched off.
class BrushStandIn : public engine::Component, public IColoringBrush {
 public:
  bool IsBrushEnable() const override { return enabled; }
  void DisableBrush() override {
    enabled = false;
    ++disabled;
  }
  bool enabled = true;
  int disabled = 0;
};

class PoligonTest : public EngineTest {
 protected:
  PoligonTest() {
    assets.conture = std::make_shared<engine::Material>();
    assets.normal = std::make_shared<engine::Material>();
    assets.select = std::make_shared<engine::Material>();
    assets.fill = std::make_shared<engine::Material>();
    assets.fillSound = tavo::base::audio::AudioClip{"fill.wav"};
    view = &engine().createObject("View");
    regionTemplate =
        &tavo::game::coloring::quorvel::createPoligonTemplate(engine(), "Poligon", assets, view);
    brush = &engine().createObject("Canvas").addComponent<BrushStandIn>();
  }

  // A clone of the template for `group` of `page`, set up as the canvas sets it up.
  ColoringPoligon& polygonOf(const Coloring& page, ColoringGroup& group, int countCurveSegm = 2) {
    engine::GameObject& object = engine().instantiate(*regionTemplate, view);
    object.setName("Poligon" + std::to_string(++made));
    object.transform().setLocalScale({1, 1, 0});
    object.transform().setLocalPosition({0, 0, -0.001f * float(made)});
    auto& polygon = *object.getComponent<ColoringPoligon>();
    polygon.SetSizeColoring({float(page.bitmap.width), float(page.bitmap.height)});
    polygon.SetGroup(&group);
    polygon.SetColor(group.colorRgb);
    polygon.SetViewColoring(brush);
    const CentredCurves curves = centredCurves(page, group);
    polygon.SetPointsCurve(curves.points, curves.onEdge, countCurveSegm);
    return polygon;
  }

  tavo::game::coloring::quorvel::PoligonAssets assets;
  engine::GameObject* view = nullptr;
  engine::GameObject* regionTemplate = nullptr;
  BrushStandIn* brush = nullptr;
  int made = 0;
};

}  // namespace quorvel::testing
