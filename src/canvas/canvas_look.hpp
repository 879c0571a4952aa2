#pragma once
// How the colouring page and its palette bar look: the regions' materials (black bands, white
// unfilled regions, a light diagonal hatch on the highlighted ones, the photo on filled ones),
// the palette entry template (a round swatch inside its radial progress ring) and the brush
// circles of a tap.
#include <memory>
#include <string>

#include "canvas/poligon_template.hpp"
#include "engine/render/material.hpp"
#include "engine/runtime/engine.hpp"

namespace tavo::game::coloring::quorvel {

// The region assets; the fill material's texture is the photo, set by the canvas.
PoligonAssets pageAssets();

// The palette entry "ItemColor" (a Button with the ItemColor on its root; children "Track",
// "Progress" and "Color"), sized `diameter` canvas units: the Templates builder.
inline constexpr const char* kItemColorTemplate = "ItemColor";
void buildItemColor(engine::GameObject& root, float diameter);

// A switched-off trigger circle of `radius` local units on the brush layer, under `parent`.
engine::GameObject& createBrushCircle(engine::Engine& engine, const std::string& name, float radius,
                                      engine::GameObject* parent);

}  // namespace tavo::game::coloring::quorvel
