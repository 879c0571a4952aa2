// Painting the page off screen: the whole page, the part a fill changed, and previews.
//
// Regions are painted in region order with depth testing off, later ones over earlier ones: the
// order the regions' z offsets ask for. A depth test would have to match that order exactly and
// the offsets of a large page reach beyond a narrow depth range, so the order of the draws alone
// decides, and the depth range is wide enough that no region is clipped away. The page's target
// has no depth buffer, then: at 4 samples one would take 64 MB.
#include <algorithm>
#include <cmath>

#include "canvas/view_coloring.hpp"
#include "engine/render/graphics.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/game_object.hpp"

namespace tavo::game::coloring::quorvel {

namespace {

constexpr float kDepthRange = 1000.0f;

// Regions painted between two waits for the GPU when the whole page is painted. A software GL
// (Mesa's llvmpipe) keeps every draw it has not rasterised yet, its triangles sorted into the
// target's tiles: a page of 2000 regions painted in one go held 30 to 60 MB more at the
// process's peak, beside the 2048 x 2048 multisampled target. Waiting after each batch keeps one batch's worth.
constexpr size_t kPaintBatch = 256;

// The look-at matrix from the object's world position along its forward axis with its up axis.
engine::Matrix4x4 lookAlong(const engine::Transform& t) {
  const engine::Matrix4x4 world = t.localToWorldMatrix();
  const auto unit = [](engine::Vector3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0 ? engine::Vector3{v.x / length, v.y / length, v.z / length} : v;
  };
  const engine::Vector3 right = unit(world.multiplyVector({1, 0, 0}));
  const engine::Vector3 up = unit(world.multiplyVector({0, 1, 0}));
  const engine::Vector3 forward = unit(world.multiplyVector({0, 0, 1}));
  const engine::Vector3 position = t.position();
  engine::Matrix4x4 m;
  const engine::Vector3 columns[4] = {right, up, forward, position};
  for (int c = 0; c < 4; ++c) {
    m.at(0, c) = columns[c].x;
    m.at(1, c) = columns[c].y;
    m.at(2, c) = columns[c].z;
  }
  return m;
}

void drawRegion(engine::CommandList& list, const engine::GameObject& object,
                const engine::RenderState& state) {
  if (const auto* interior = object.getComponent<engine::MeshRenderer>())
    list.drawRenderer(*interior, state);
  if (object.childCount() == 0) return;
  if (const auto* border = object.child(0)->getComponent<engine::MeshRenderer>())
    list.drawRenderer(*border, state);
}

// The box of a mesh's vertices moved by `offset`, grown to hold `box`.
void addMeshBox(engine::ui::Rect& box, bool& empty, const engine::Mesh* mesh,
                engine::Vector3 offset) {
  if (!mesh) return;
  for (const engine::Vector3& v : mesh->vertices()) {
    const engine::Vector2 p{v.x + offset.x, v.y + offset.y};
    if (empty) {
      box = {p.x, p.y, 0, 0};
      empty = false;
      continue;
    }
    const engine::Vector2 lo{std::min(box.x, p.x), std::min(box.y, p.y)};
    const engine::Vector2 hi{std::max(box.max().x, p.x), std::max(box.max().y, p.y)};
    box = engine::ui::Rect::fromMinMax(lo, hi);
  }
}

}  // namespace

ViewColoring::Box ViewColoring::rectBox() const {
  const engine::ui::RectTransform* rect = rectTransform.get();
  return rect ? rect->rect() : Box{};
}

ViewColoring::Box ViewColoring::boxOf(const ColoringPoligon& poligon) const {
  Box box;
  bool empty = true;
  const engine::GameObject& object = poligon.gameObject();
  const engine::Vector3 at = object.transform().localPosition();
  if (const auto* filter = object.getComponent<engine::MeshFilter>())
    addMeshBox(box, empty, filter->mesh.get(), at);
  if (object.childCount() > 0)
    if (const auto* band = object.child(0)->getComponent<engine::MeshFilter>())
      addMeshBox(box, empty, band->mesh.get(), at);
  return box;
}

void ViewColoring::setMatrices(engine::CommandList& list, const Box& view) const {
  engine::Matrix4x4 flip;
  flip.at(2, 2) = -1;
  list.setViewMatrix(flip * lookAlong(transform()).inverse());
  const engine::Matrix4x4 world = transform().localToWorldMatrix();
  const engine::Vector3 lo = world.multiplyVector({view.x, view.y, 0});
  const engine::Vector3 hi = world.multiplyVector({view.max().x, view.max().y, 0});
  list.setProjectionMatrix(
      engine::Matrix4x4::ortho(lo.x, hi.x, lo.y, hi.y, -kDepthRange, kDepthRange));
}

void ViewColoring::СreateRenderRawImage() {
  commandBuffer = std::make_unique<engine::CommandList>();
  renderTexture = std::make_shared<engine::RenderTarget>(kRenderSize, kRenderSize, 0, 8);
  renderTexture->setFilterMode(engine::FilterMode::Trilinear);
  renderTexture->setWrapMode(engine::WrapMode::Clamp);
  if (engine::ui::RawImage* image = rawImage.get()) {
    image->setTexture(renderTexture);
    image->setColor(engine::Color::white());
  }
}

void ViewColoring::UpdateRenderRawImage() {
  engine::Graphics* graphics = engine::Graphics::current();
  if (!commandBuffer || !renderTexture || !graphics) return;
  paintedOn = graphics->epoch();
  const Box view = rectBox();
  const auto begin = [&] {
    commandBuffer->clear();
    commandBuffer->setRenderTarget(renderTexture);
    setMatrices(*commandBuffer, view);
  };
  begin();
  commandBuffer->clearRenderTarget(false, true, engine::Color::clear());
  for (size_t i = 0; i < poligonObjects.size(); ++i) {
    drawRegion(*commandBuffer, *poligonObjects[i], engine::RenderState::overlay());
    if ((i + 1) % kPaintBatch != 0 || i + 1 == poligonObjects.size()) continue;
    graphics->execute(*commandBuffer);
    graphics->finish();
    begin();
  }
  graphics->execute(*commandBuffer);
}

void ViewColoring::UpdateRenderRawImage(const ColoringPoligon& poligon) {
  engine::Graphics* graphics = engine::Graphics::current();
  const auto found = std::find(poligons.begin(), poligons.end(), &poligon);
  if (!commandBuffer || !renderTexture || !graphics || found == poligons.end()) return;
  const Box view = rectBox();
  if (view.width <= 0 || view.height <= 0) return;
  // The region's box in whole target pixels, one more on each side for the edge's samples.
  const Box changed = poligonBoxes[size_t(found - poligons.begin())];
  const float perX = float(renderTexture->width()) / view.width;
  const float perY = float(renderTexture->height()) / view.height;
  const int x0 = std::max(0, int(std::floor((changed.x - view.x) * perX)) - 1);
  const int y0 = std::max(0, int(std::floor((changed.y - view.y) * perY)) - 1);
  const int x1 =
      std::min(renderTexture->width(), int(std::ceil((changed.max().x - view.x) * perX)) + 1);
  const int y1 =
      std::min(renderTexture->height(), int(std::ceil((changed.max().y - view.y) * perY)) + 1);
  if (x1 <= x0 || y1 <= y0) return;
  const engine::ScissorRect area{x0, y0, x1 - x0, y1 - y0};
  // Every region that can touch a pixel of the area, in painting order.
  const Box cleared{view.x + float(x0) / perX, view.y + float(y0) / perY, float(x1 - x0) / perX,
                    float(y1 - y0) / perY};
  engine::RenderState state = engine::RenderState::overlay();
  state.scissor = area;
  commandBuffer->clear();
  commandBuffer->setRenderTarget(renderTexture);
  commandBuffer->clearRenderTargetArea(area, false, true, engine::Color::clear());
  setMatrices(*commandBuffer, view);
  for (size_t i = 0; i < poligonObjects.size(); ++i) {
    const Box& box = poligonBoxes[i];
    if (box.x <= cleared.max().x && cleared.x <= box.max().x && box.y <= cleared.max().y &&
        cleared.y <= box.max().y)
      drawRegion(*commandBuffer, *poligonObjects[i], state);
  }
  graphics->execute(*commandBuffer);
}

void ViewColoring::paintOnNewDevice() {
  const engine::Graphics* graphics = engine::Graphics::current();
  if (renderTexture && graphics && paintedOn != graphics->epoch()) UpdateRenderRawImage();
}

std::shared_ptr<engine::Texture2D> ViewColoring::GetPreview(float scale) {
  engine::Graphics* graphics = engine::Graphics::current();
  const Box view = rectBox();
  if (!textureSource || !renderTexture || !graphics || view.width <= 0 || view.height <= 0)
    return nullptr;
  paintOnNewDevice();
  // The picture's part of the page's target, drawn whole into a target of the preview's size
  // and sampled as the raw image samples it: the picture the player sees, made smaller.
  auto picture = std::make_shared<engine::Material>();
  picture->mainTexture = renderTexture;
  picture->mainTextureScale = {widthInit / view.width, heightInit / view.height};
  picture->mainTextureOffset = {(-widthInit / 2 - view.x) / view.width,
                                (-heightInit / 2 - view.y) / view.height};
  auto preview = std::make_shared<engine::RenderTarget>(
      int(float(textureSource->width()) * scale), int(float(textureSource->height()) * scale), 0, 1);
  engine::RenderState copy = engine::RenderState::overlay();
  copy.blend = engine::BlendMode::Opaque;  // the target's pixels as they are, edges included
  engine::CommandList list;
  list.setRenderTarget(preview);
  // Identity matrices: a quad of clip-space size 2 covers the preview.
  list.drawMesh(engine::Mesh::unitQuad(), engine::Matrix4x4::trs({}, {}, {2, 2, 1}), picture, copy);
  graphics->execute(list);
  return graphics->readBack(preview);
}

}  // namespace tavo::game::coloring::quorvel
