/*
 * Builds the object that region polygons are cloned from and limits which trigger layers meet.
 */
#include "canvas/poligon_template.hpp"

#include "canvas/coloring_poligon.hpp"

namespace tavo::game::coloring::quorvel {

void setUpColoringLayers(engine::Physics2D& physics) {
  // Ignoring both same-layer pairs leaves the region-with-brush pair untouched by this function.
  physics.ignoreLayerCollision(kLayerRegions, kLayerRegions);
  physics.ignoreLayerCollision(kLayerBrush, kLayerBrush);
}

engine::GameObject& createPoligonTemplate(engine::Engine& engine, const std::string& name,
                                          const PoligonAssets& assets, engine::GameObject* parent) {
  engine::GameObject& root = engine.createObject(name, parent);
  // Must stay the root's first child: the polygon takes that child as its border when goBorder is
  // not set.
  engine::GameObject& border = engine.createObject("Border", &root);
  border.addComponent<engine::MeshFilter>();
  border.addComponent<engine::MeshRenderer>();
  auto& collider = root.addComponent<engine::PolygonCollider2D>();
  collider.layer = kLayerRegions;
  // Off from the start because a region's collider is on only while it is highlighted.
  collider.enabled = false;
  root.addComponent<engine::MeshFilter>();
  root.addComponent<engine::MeshRenderer>();
  root.addComponent<engine::LineRenderer>();
  auto& poligon = root.addComponent<ColoringPoligon>();
  // These are shared pointers, so the polygon and the caller's assets refer to the same materials.
  poligon.materialConture = assets.conture;
  poligon.materialNormal = assets.normal;
  poligon.materialSelect = assets.select;
  poligon.materialFill = assets.fill;
  poligon.audioClipFill = assets.fillSound;
  return root;
}

}  // namespace tavo::game::coloring::quorvel
