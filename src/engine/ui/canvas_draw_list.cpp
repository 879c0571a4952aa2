/*
 * Turns a canvas's object tree into draw commands in three steps. `collect` walks the tree and
 * lists the graphics to draw, `buildBatches` joins their triangles into meshes, and `record`
 * writes the commands that draw them. The new list is compared with the previous one, and the
 * meshes are kept when nothing differs. Vertices go into the meshes already in world space, so
 * graphics with different matrices can share a draw.
 */
#include "engine/ui/canvas_draw_list.hpp"

#include <cmath>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/runtime/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/graphics/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

// One draw: consecutive triangles with the same texture and clip. The arrays are filled first and
// handed to the mesh once all batches are complete.
struct CanvasDrawList::Batch {
  std::shared_ptr<Texture> texture;
  std::optional<ScissorRect> clip;
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  std::shared_ptr<Material> material = std::make_shared<Material>();
  std::vector<Vector3> positions;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<uint32_t> indices;
};

namespace {

Vector3 toWorld(const Matrix4x4& m, Vector2 p) {
  return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 3),
          m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 3),
          m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 3)};
}

// The pixel bounds of a rectangle under `world`, as the canvas shows it.
Rect pixelBounds(const Canvas& canvas, const Matrix4x4& world, const Rect& r) {
  // All four corners are needed, since a rotated rectangle's extremes may lie at any of them. The
  // inverted infinite bounds let the first corner set both ends.
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (Vector2 corner :
       {r.min(), Vector2{r.x, r.y + r.height}, r.max(), Vector2{r.x + r.width, r.y}}) {
    const Vector2 p = canvas.worldToPixel(toWorld(world, corner));
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::fromMinMax(lo, hi);
}

// Rounds outwards so that partly covered pixels stay in: 10.2 to 20.5 becomes start 10, width 11.
// A negative extent becomes 0.
ScissorRect toScissor(const Rect& r) {
  const int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
  const int x1 = int(std::ceil(r.x + r.width)), y1 = int(std::ceil(r.y + r.height));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Rect fromScissor(const ScissorRect& s) {
  return {float(s.x), float(s.y), float(s.width), float(s.height)};
}

}  // namespace

CanvasDrawList::CanvasDrawList() = default;
CanvasDrawList::~CanvasDrawList() = default;

int CanvasDrawList::batchCount() const { return int(batches_.size()); }

void CanvasDrawList::update(Canvas& canvas) {
  // Keeps the last list for the comparison below; the older one's storage is reused for the new
  // list.
  std::swap(previous_, items_);
  items_.clear();
  collect(canvas);
  if (items_ != previous_ || batches_.empty() != items_.empty()) {
    buildBatches();
    ++rebuilds_;
  }
  // Done even when the meshes are kept, because the target, clear colour and projection can change
  // without any item changing.
  record(canvas);
}

// A depth-first walk with its own stack, parents before children. Each visit carries what the
// parent passes down: its matrix, its rectangle and the clip for its children.
void CanvasDrawList::collect(Canvas& canvas) {
  const GraphicContext context{canvas.scaleFactor(), canvas.density()};
  struct Visit {
    GameObject* object;
    Matrix4x4 parentWorld;
    Rect parentRect;  // empty under an object without a rectangle
    std::optional<ScissorRect> clip;
  };
  GameObject& root = canvas.gameObject();
  const Transform* above = root.transform().parent();
  std::vector<Visit> pending{
      {&root, above ? above->localToWorldMatrix() : Matrix4x4::identity(), Rect{}, std::nullopt}};
  while (!pending.empty()) {
    Visit at = std::move(pending.back());
    pending.pop_back();
    GameObject& object = *at.object;
    // Skips everything below as well, since children are only pushed at the end of a visit.
    if (!object.activeSelf() || object.isDestroying()) continue;
    RectTransform* rect = object.getComponent<RectTransform>();
    Rect local;
    if (rect) {
      // Before `localMatrix` is read below, so that the matrix follows the parent's current
      // rectangle.
      rect->syncTransform(at.parentRect);
      local = rect->rectIn(at.parentRect);
    }
    const Matrix4x4 world = at.parentWorld * object.transform().localMatrix();
    const UiParts* parts = rect ? &rect->parts() : nullptr;

    if (Graphic* graphic = parts ? parts->graphic : nullptr;
        graphic && graphic->enabled() && !graphic->isDestroying()) {
      // Culls only this graphic. Its children are still visited, as they may reach outside its
      // rectangle.
      const bool visible =
          !at.clip || pixelBounds(canvas, world, local).overlaps(fromScissor(*at.clip));
      if (visible) {
        // Must run before `version()` is read for the item, and leaves the data that
        // `buildBatches` takes from `lastVertexData`.
        graphic->vertexData(local, context);
        Matrix4x4 drawn = world;
        if (graphic->snapsToPixels() && canvas.mode != CanvasMode::Camera) {
          // World space is pixels here: move the upper-left corner onto a whole pixel.
          const Vector3 corner = toWorld(world, {local.x, local.y + local.height});
          // A corner at x 10.3 moves by -0.3 to 10. Only the drawn copy shifts; children inherit
          // the unrounded `world`, so the rounding does not add up down the tree.
          drawn.at(0, 3) += std::round(corner.x) - corner.x;
          drawn.at(1, 3) += std::round(corner.y) - corner.y;
        }
        items_.push_back({graphic, graphic->version(), drawn, local, at.clip});
      }
    }
    std::optional<ScissorRect> childClip = at.clip;
    if (RectMask* mask = parts ? parts->mask : nullptr;
        mask && mask->enabled() && !mask->isDestroying()) {
      // The mask narrows the clip for its children only, and its own graphic keeps the inherited
      // one. The clip is an upright pixel box, so a rotated mask clips to its bounds.
      Rect shown = pixelBounds(canvas, world, local);
      if (at.clip) shown = shown.intersect(fromScissor(*at.clip));
      childClip = toScissor(shown);
    }
    // Pushed last to first, so the first child is popped first and later siblings are drawn over
    // earlier ones.
    for (size_t i = object.childCount(); i-- > 0;)
      pending.push_back({object.child(i), world, local, childClip});
  }
}

void CanvasDrawList::buildBatches() {
  size_t used = 0;
  // Reuses batches of the previous build, with their meshes and materials, before adding new ones.
  // Adding may move the vector's elements, so a `Batch` pointer must not be kept across this call.
  auto startBatch = [&](const std::shared_ptr<Texture>& texture,
                        const std::optional<ScissorRect>& clip) -> Batch& {
    if (used == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[used++];
    b.texture = texture;
    b.clip = clip;
    b.positions.clear();
    b.uv.clear();
    b.colors.clear();
    b.indices.clear();
    return b;
  };
  std::vector<uint32_t> remap;
  for (const DrawItem& item : items_) {
    const VertexData& data = item.graphic->lastVertexData();  // made in `collect`, just now
    for (const VertexData::Part& part : data.parts()) {
      if (part.indexCount == 0) continue;
      Batch* batch = used > 0 ? &batches_[used - 1] : nullptr;
      // Only the latest batch can be extended. Textures A, B, A give three batches, because
      // joining both A parts would change what covers what.
      if (!batch || batch->texture != part.texture || batch->clip != item.clip)
        batch = &startBatch(part.texture, item.clip);
      // Maps this part's source vertices to their places in the batch; UINT32_MAX marks one not
      // copied yet. With 100 vertices already in the batch, indices 4, 5, 6, 4 become 100, 101,
      // 102, 100.
      remap.assign(data.vertices().size(), UINT32_MAX);
      for (uint32_t k = part.firstIndex; k < part.firstIndex + part.indexCount; ++k) {
        const uint32_t source = data.indices()[k];
        if (remap[source] == UINT32_MAX) {
          const UiVertex& v = data.vertices()[source];
          remap[source] = uint32_t(batch->positions.size());
          batch->positions.push_back(toWorld(item.world, v.position));
          batch->uv.push_back(v.uv);
          batch->colors.push_back(v.color);
        }
        batch->indices.push_back(remap[source]);
      }
    }
  }
  // Drops batches left over from a longer list.
  batches_.resize(used);
  for (Batch& b : batches_) {
    b.mesh->setVertices(b.positions);
    b.mesh->setUV(b.uv);
    b.mesh->setColors(b.colors);
    b.mesh->setTriangles(b.indices);
    b.material->mainTexture = b.texture;
  }
}

void CanvasDrawList::record(const Canvas& canvas) {
  commands_.clear();
  if (canvas.mode == CanvasMode::Target && !canvas.target)
    return;  // nowhere to draw: not the screen
  commands_.setRenderTarget(canvas.mode == CanvasMode::Target ? canvas.target : nullptr);
  if (canvas.mode == CanvasMode::Target && canvas.clearColor)
    commands_.clearRenderTarget(true, true, *canvas.clearColor);
  // `viewProjection` already includes the camera's view, and the vertices are in world space, so
  // the view and model matrices stay identity.
  commands_.setViewMatrix(Matrix4x4::identity());
  commands_.setProjectionMatrix(canvas.viewProjection());
  for (const Batch& b : batches_) {
    RenderState state = RenderState::overlay();
    state.scissor = b.clip;
    commands_.drawMesh(b.mesh, Matrix4x4::identity(), b.material, state);
  }
}

}  // namespace engine::ui
