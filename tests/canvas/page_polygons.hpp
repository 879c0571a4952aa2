#pragma once
// A page's region polygons made the way the canvas makes them: a clone of the template per
// region under the view, at z -(i + 1) / 1000 so later regions lie in front, z scale 0, the
// outline from the region's curves (two points a segment), a band of 0.2 picture pixels and the
// collider off.
#include <string>
#include <vector>

#include "canvas/coloring_poligon.hpp"
#include "canvas/sample_pages.hpp"
#include "engine/runtime/engine.hpp"

namespace quorvel::testing {

using tavo::game::coloring::quorvel::ColoringPoligon;

inline std::vector<ColoringPoligon*> makePagePolygons(engine::Engine& engine, const Coloring& page,
                                                      const engine::GameObject& regionTemplate,
                                                      engine::GameObject& view,
                                                      std::shared_ptr<engine::Material> fill = {}) {
  std::vector<ColoringPoligon*> polygons;
  polygons.reserve(page.groups.size());
  const Vector2 size{float(page.bitmap.width), float(page.bitmap.height)};
  for (size_t i = 0; i < page.groups.size(); ++i) {
    engine::GameObject& object = engine.instantiate(regionTemplate, &view);
    object.setName(regionTemplate.name() + std::to_string(i));
    object.transform().setLocalScale({1, 1, 0});
    object.transform().setLocalPosition({0, 0, -float(i + 1) / 1000.0f});
    auto* polygon = object.getComponent<ColoringPoligon>();
    ColoringGroup& group = *page.groups[i];
    polygon->SetSizeColoring(size);
    polygon->SetGroup(&group);
    polygon->SetColor(group.colorRgb);
    polygon->SetMaterialFill(fill);
    const CentredCurves curves = centredCurves(page, group);
    polygon->SetPointsCurve(curves.points, curves.onEdge, 2);
    polygon->SetBorder(0.02f);
    polygon->ColaiderEnable(false);
    polygons.push_back(polygon);
  }
  return polygons;
}

}  // namespace quorvel::testing
