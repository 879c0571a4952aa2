/*
 * Builds the visual parts of the colouring page in code: the region materials with their generated
 * hatch texture, the palette entry's object tree and the colliders used as brushes. pageAssets
 * supplies the materials that ColoringPoligon shares or clones, and its hatch relies on the
 * texture scale which that class sets per region. The small helpers above the public functions
 * keep materials and stretched child rectangles uniform.
 */
#include "canvas/canvas_look.hpp"

#include "canvas/item_color.hpp"
#include "engine/physics2d/collider_2d.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/widgets/button.hpp"
#include "ui/widget_look.hpp"

namespace tavo::game::coloring::quorvel {

namespace {

namespace theme = engine::ui::theme;
using engine::ui::Image;
using engine::ui::RectTransform;

constexpr int kHatchSize = 8;  // texels a repeat; the region tiles one repeat per 4 pixels
constexpr int kHatchLine = 2;  // texels of each stripe
constexpr unsigned kHatchInk = 0xA9B4BC;  // a light cool grey, calm beside any palette colour

std::shared_ptr<engine::Material> plain(engine::Color color) {
  auto material = std::make_shared<engine::Material>();
  material->color = color;
  return material;
}

std::shared_ptr<engine::Texture2D> hatch() {
  engine::Image image;
  image.width = image.height = kHatchSize;
  image.rgba.resize(size_t(kHatchSize * kHatchSize * 4));
  const engine::Color ink = theme::rgb(kHatchInk);
  for (int y = 0; y < kHatchSize; ++y)
    for (int x = 0; x < kHatchSize; ++x) {
      // Texels with equal x + y share a colour, which makes the diagonal: row 0 inks x = 0 and 1,
      // row 1 inks 7 and 0, row 2 inks 6 and 7. Taking the remainder by the texture size lets the
      // stripes continue unbroken across the repeat.
      const bool stripe = (x + y) % kHatchSize < kHatchLine;
      uint8_t* p = &image.rgba[size_t((y * kHatchSize + x) * 4)];
      p[0] = stripe ? uint8_t(ink.r * 255) : 255;
      p[1] = stripe ? uint8_t(ink.g * 255) : 255;
      p[2] = stripe ? uint8_t(ink.b * 255) : 255;
      p[3] = 255;
    }
  auto texture = std::make_shared<engine::Texture2D>(std::move(image));
  // The select material's texture scale asks for many repeats over a region; clamping would smear
  // the edge texels instead.
  texture->setWrapMode(engine::WrapMode::Repeat);
  texture->setFilterMode(engine::FilterMode::Bilinear);
  return texture;
}

RectTransform& stretched(engine::GameObject& parent, const char* name, float inset) {
  RectTransform& rect = tavo::base::look::node(parent, name);
  rect.stretchToParent();
  rect.setOffsetMin({inset, inset});
  rect.setOffsetMax({-inset, -inset});
  return rect;
}

}  // namespace

PoligonAssets pageAssets() {
  PoligonAssets assets;
  assets.conture = plain(engine::Color::black());
  assets.normal = plain(engine::Color::white());
  // White leaves the hatch texture's own colours untinted.
  assets.select = plain(engine::Color::white());
  assets.select->mainTexture = hatch();
  assets.fill = plain(engine::Color::white());
  return assets;
}

void buildItemColor(engine::GameObject& root, float diameter) {
  auto& rect = root.addComponent<RectTransform>();
  rect.setSizeDelta({diameter, diameter});
  // Its corner at the start of the row: scrolled to, the first entry shows whole.
  rect.setPivot({0, 1});
  // The whole disc takes taps, though it draws nothing itself.
  root.addComponent<Image>().setColor({1, 1, 1, 0});
  tavo::base::look::shape(stretched(root, "Track", 0), "ring", theme::kSurfaceMuted)
      .setRaycastTarget(false);
  // A radial fill from the top lets the ring show a part of a full turn over the complete track.
  Image& progress = tavo::base::look::shape(stretched(root, "Progress", 0), "ring", theme::kAccent);
  progress.setType(Image::Type::Filled);
  progress.setFillMethod(Image::FillMethod::Radial360);
  progress.setFillOrigin(Image::FillOrigin::Top);
  progress.setRaycastTarget(false);
  Image& swatch =
      tavo::base::look::shape(stretched(root, "Color", diameter * 0.16f), "circle", theme::kAccent);
  // Swatch and rings ignore taps so that the root's transparent image receives them. The swatch is
  // inset by 16% on each side: a diameter of 100 leaves a disc of 68.
  swatch.setRaycastTarget(false);
  auto& button = root.addComponent<engine::ui::Button>();
  // The button's state changes act on the visible swatch, as the root's own image is transparent.
  button.setTargetGraphic(&swatch);
  root.addComponent<ItemColor>();
}

engine::GameObject& createBrushCircle(engine::Engine& engine, const std::string& name, float radius,
                                      engine::GameObject* parent) {
  engine::GameObject& brush = engine.createObject(name, parent);
  auto& circle = brush.addComponent<engine::CircleCollider2D>();
  circle.layer = kLayerBrush;
  circle.setRadius(radius);
  circle.enabled = false;
  // Switched off and parked far from the page, the circle touches no region until it is moved and
  // enabled.
  brush.transform().setPosition({10000, 10000, 0});
  return brush;
}

}  // namespace tavo::game::coloring::quorvel
