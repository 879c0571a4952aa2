#pragma once
// The template object the canvas clones once per region, and the trigger layers of a page.
#include <memory>
#include <optional>
#include <string>

#include "engine/physics2d/physics_2d.hpp"
#include "engine/render/material.hpp"
#include "engine/runtime/engine.hpp"
#include "ui/sound_effects.hpp"

namespace tavo::game::coloring::quorvel {

// The region colliders lie on one layer and the canvas's brush circles on another: regions touch
// brushes only, and brushes touch nothing else either.
constexpr int kLayerRegions = 8;
constexpr int kLayerBrush = 9;
void setUpColoringLayers(engine::Physics2D& physics);

// The assets of a region: the band and outline material (its colour is set by the polygon), the
// plain material copied per colour, the highlight material tiling a pattern, the photo (its
// texture must repeat) and the fill sound.
struct PoligonAssets {
  std::shared_ptr<engine::Material> conture;
  std::shared_ptr<engine::Material> normal;
  std::shared_ptr<engine::Material> select;
  std::shared_ptr<engine::Material> fill;
  std::optional<tavo::base::audio::AudioClip> fillSound;
};

// `name` with, on its root, a ColoringPoligon holding the assets, a switched-off
// PolygonCollider2D on the regions layer, a MeshFilter and MeshRenderer and a LineRenderer; its
// first child "Border" with a MeshFilter and MeshRenderer for the band.
engine::GameObject& createPoligonTemplate(engine::Engine& engine, const std::string& name,
                                          const PoligonAssets& assets,
                                          engine::GameObject* parent = nullptr);

}  // namespace tavo::game::coloring::quorvel
