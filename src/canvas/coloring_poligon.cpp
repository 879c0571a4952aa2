/*
 * Turns a region's outline into what is drawn and tapped, and moves it through its plain,
 * highlighted and filled states. The points live in the polygon collider, from which the interior
 * mesh, the line and the border band are all built. SetPoints stores them and rebuilds the mesh
 * and line, while SetBorder builds the band separately. SetSelect enables the collider, so a brush
 * contact reaches OnFill, which spends the brush, removes the highlight and fills the whole group.
 * Plain materials are shared between regions by colour; the highlight and the band use copies of
 * their own.
 */
#include "canvas/coloring_poligon.hpp"

#include <typeinfo>

#include "canvas/triangulator.hpp"
#include "engine/runtime/engine.hpp"
#include "support/loger.hpp"

namespace tavo::game::coloring::quorvel {
namespace {

using tavo::base::log::Loger;

engine::Color engineColor(const tavo::base::Color& c) { return {c.r, c.g, c.b, c.a}; }

// A missing source gives a default material, so callers can change the result without a null
// check.
std::shared_ptr<engine::Material> copyOf(const std::shared_ptr<engine::Material>& m) {
  return m ? m->clone() : std::make_shared<engine::Material>();
}

// The band of a filled region: the smaller the region's share of the picture, the lighter.
float filledBorderAlpha(float areaColoring, float area) {
  // The limits rise, so the first match is the tightest. With areaColoring 1,000,000 they are 100,
  // 1,000, 10,000, 20,000 and 100,000: an area of 5,000 passes the first two and gets 0.54, and
  // one of 200,000 gets 0.6.
  if (areaColoring / 10000 > area) return 0.5f;
  if (areaColoring / 1000 > area) return 0.52f;
  if (areaColoring / 100 > area) return 0.54f;
  if (areaColoring / 50 > area) return 0.56f;
  if (areaColoring / 10 > area) return 0.58f;
  return 0.6f;
}

// Held as an engine service, so all regions of one engine share a single map.
struct PlainMaterials {
  ColoringPoligon::MaterialsByColor byColor;
};

// A part of the region object. The template's parts are of these very types, told apart by their
// type alone: a page has a thousand regions of four parts each, and getComponent's casts showed in
// the profile.
template <class T>
T* partOf(const engine::GameObject& object) {
  for (size_t i = 0; i < object.componentCount(); ++i) {
    engine::Component& c = object.componentAt(i);
    if (typeid(c) == typeid(T) && !c.isDestroying()) return static_cast<T*>(&c);
  }
  return object.getComponent<T>();  // a part of a type made from one of these
}

}  // namespace

// Copies the settings but not the looked-up parts or the select and fill state. A copied
// meshFilter or lineRenderer reference would make the new region draw into the original's object;
// left empty, they are looked up on its own.
ColoringPoligon::ColoringPoligon(const ColoringPoligon& other)
    : engine::Component(other),
      color(other.color),
      materialConture(other.materialConture),
      materialNormal(other.materialNormal),
      materialSelect(other.materialSelect),
      materialFill(other.materialFill),
      audioClipFill(other.audioClipFill),
      interior(other.interior),
      outline(other.outline),
      isWorldSpaceUV(other.isWorldSpaceUV),
      areaColoring(other.areaColoring),
      sizeColoring(other.sizeColoring) {}

ColoringPoligon::MaterialsByColor& ColoringPoligon::materialsColors(engine::Engine& engine) {
  return engine.services().get<PlainMaterials>().byColor;
}

const std::shared_ptr<engine::Material>& ColoringPoligon::plainMaterial(
    const tavo::base::Color& c) {
  // The map's address is kept so that later calls skip the service lookup.
  if (!materials) materials = &materialsColors(engine());
  std::shared_ptr<engine::Material>& slot = (*materials)[{c.r, c.g, c.b, c.a}];
  // The first region to ask for a colour clones its materialNormal for everyone using that colour,
  // so changing the returned material recolours them all.
  if (!slot) {
    slot = copyOf(materialNormal);
    slot->color = engineColor(c);
  }
  return slot;
}

void ColoringPoligon::onCreated() {
  // An assigned border object wins; otherwise the first child is taken as the border.
  if (!goBorder && gameObject().childCount() > 0) goBorder = gameObject().child(0);
}

engine::PolygonCollider2D* ColoringPoligon::collider() {
  if (!polygonCollider2D) polygonCollider2D = partOf<engine::PolygonCollider2D>(gameObject());
  return polygonCollider2D.get();
}

void ColoringPoligon::SetPointsCurve(const std::vector<Vector2>& points,
                                     const std::vector<bool>& pointsBound, int countCurveSegm) {
  ListPoint outline = outlineOfCurves(points, pointsBound, countCurveSegm);
  const Vector2 centre = outline.Center();
  engine::Transform& t = transform();
  // The object moves to the outline's centre and the points become relative to it: with the centre
  // at (100, 50), the point (110, 45) is stored as (10, -5). The move must precede SetPoints,
  // because CreateMesh reads the position for its texture coordinates. The z value is kept.
  t.setLocalPosition({centre.x, centre.y, t.localPosition().z});
  for (Vector2& p : outline.points()) p = {p.x - centre.x, p.y - centre.y};
  SetPoints(std::move(outline.points()));
}

void ColoringPoligon::SetPoints(std::vector<Vector2> points) {
  if (engine::PolygonCollider2D* c = collider()) {
    c->setPoints(std::move(points));
  } else {
    Loger::get().e(TAG, gameObject().name() + " has null polygonCollider2D");
  }
  // Init runs even without a collider; the region then has no points to draw.
  Init();
}

void ColoringPoligon::Init() {
  CreateMesh();
  CreateLine();
  // This comes last because it relies on the meshRenderer that CreateMesh looks up, and does
  // nothing without it.
  UpdateMaterial();
}

void ColoringPoligon::CreateMesh() {
  if (!meshFilter) meshFilter = partOf<engine::MeshFilter>(gameObject());
  if (!meshRenderer) meshRenderer = partOf<engine::MeshRenderer>(gameObject());
  if (!meshFilter || !meshRenderer) {
    // A region without an interior may lack these parts, so that is not logged as an error.
    if (interior == Interior::None) return;
    Loger::get().e(TAG, gameObject().name() +
                            (!meshFilter ? " has null meshFilter" : " has null meshRenderer"));
    return;
  }
  if (interior == Interior::None) {
    meshRenderer->enabled = false;
    return;
  }
  // Called only to put both colours into the shared map; the returned materials are not needed
  // here.
  plainMaterial(colorInit);
  plainMaterial(color);

  const engine::PolygonCollider2D* c = collider();
  const std::vector<Vector2> noPoints;
  const std::vector<Vector2>& points = c ? c->points() : noPoints;
  const engine::Vector3 position = transform().localPosition();
  std::vector<engine::Vector3> vertices(points.size());
  std::vector<Vector2> uv(points.size());
  // The whole picture spans one repeat of the photo: (p + position - size / 2) / size runs over
  // -1..0, so the fill material's texture must repeat.
  const Vector2 inverse{1.0f / sizeColoring.x, 1.0f / sizeColoring.y};
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector2 p = points[i];
    vertices[i] = {p.x, p.y, 0.0f};
    // With a picture 1000 wide, a region at x = -200 and a point at 50 give (50 - 200 - 500) /
    // 1000 = -0.65. Repeated, that reads the photo at 0.35, the point's distance from the left
    // edge at -500. sizeColoring must therefore be set and non-zero before the mesh is built.
    uv[i] = {(p.x + position.x - sizeColoring.x / 2) * inverse.x,
             (p.y + position.y - sizeColoring.y / 2) * inverse.y};
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->setVertices(std::move(vertices));
  mesh->setUV(std::move(uv));
  // The vertices keep the order of the points, so the triangulator's indices fit both.
  mesh->setTriangles(Triangulator(points).Triangulate());
  meshFilter->mesh = std::move(mesh);
}

void ColoringPoligon::CreateLine() {
  const engine::PolygonCollider2D* c = collider();
  if (!lineRenderer) lineRenderer = partOf<engine::LineRenderer>(gameObject());
  if (!lineRenderer) {
    if (outline != Outline::None)
      Loger::get().e(TAG, gameObject().name() + " has null lineRenderer");
    return;
  }
  if (outline == Outline::None) {
    lineRenderer->enabled = false;
    return;
  }
  lineRenderer->enabled = true;
  if (!c || c->points().empty()) return;
  const std::vector<Vector2>& points = c->points();
  const bool closed = outline == Outline::Closed;
  // A closed outline repeats its first point at the end: 4 points make 5 positions.
  std::vector<engine::Vector3> positions(points.size() + (closed ? 1 : 0));
  for (size_t i = 0; i < points.size(); ++i) positions[i] = {points[i].x, points[i].y, 0.0f};
  if (closed) positions.back() = positions.front();
  lineRenderer->setPositions(std::move(positions));
}

void ColoringPoligon::SetBorder(float width) {
  if (!lineRenderer) lineRenderer = partOf<engine::LineRenderer>(gameObject());
  // Zero hides only the line; a band mesh built earlier stays as it is.
  if (width == 0.0f) {
    if (lineRenderer) lineRenderer->enabled = false;
    return;
  }
  if (lineRenderer) {
    lineRenderer->material = copyOf(materialConture);
    lineRenderer->material->color = engine::Color::black();
    lineRenderer->setWidth(width, width);
    // The line is prepared but left off, since the band replaces it. CreateLine switches it on
    // again unless the outline is None, so SetBorder has to follow SetPoints or Init for the line
    // to stay hidden.
    lineRenderer->enabled = false;
  }
  // The band is ten times the line's width: 0.5 gives 5 local units.
  CreateMeshBorder(10 * width);
}

bool ColoringPoligon::findBorderParts() {
  engine::GameObject* border = goBorder.get();
  if (border && !borderFilter) borderFilter = partOf<engine::MeshFilter>(*border);
  if (border && !borderRenderer) borderRenderer = partOf<engine::MeshRenderer>(*border);
  return borderFilter && borderRenderer;
}

void ColoringPoligon::CreateMeshBorder(float width) {
  // The filter stays null unless both parts were found, so the one check below covers the renderer
  // too.
  engine::MeshFilter* filter = findBorderParts() ? borderFilter.get() : nullptr;
  engine::MeshRenderer* renderer = borderRenderer.get();
  if (!filter) {
    Loger::get().e(TAG,
                   gameObject().name() + " has no border child with a mesh filter and renderer");
    return;
  }
  // A copy of its own: a filled region's band changes its opacity alone.
  renderer->setSharedMaterial(materialConture);
  renderer->material().color = engine::Color::black();

  const engine::PolygonCollider2D* c = collider();
  const std::vector<Vector2> noPoints;
  const std::vector<Vector2>& points = c ? c->points() : noPoints;
  BorderBand band = borderBand(points, width);
  const Vector2 size = c ? Vector2{c->localBounds().width(), c->localBounds().height()} : Vector2{};
  // Texture coordinates are either local units as they are or fractions of the collider's box: in
  // a box of 200 by 100, the vertex (50, 25) maps to (0.25, 0.25).
  const Vector2 scale =
      isWorldSpaceUV ? Vector2{1.0f, 1.0f} : Vector2{1.0f / size.x, 1.0f / size.y};
  std::vector<Vector2> uv(band.vertices.size());
  // This must run before the band's vertices are moved into the mesh below.
  for (size_t i = 0; i < uv.size(); ++i)
    uv[i] = {band.vertices[i].x * scale.x, band.vertices[i].y * scale.y};
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->setVertices(std::move(band.vertices));
  mesh->setUV(std::move(uv));
  mesh->setTriangles(std::move(band.triangles));
  filter->mesh = std::move(mesh);
}

void ColoringPoligon::UpdateMaterial() {
  if (!meshRenderer) return;
  // The highlight outranks the filled look, so a region has to be deselected before it can show
  // the photo.
  if (isSelect) {
    // One repeat of the pattern per 4 picture pixels.
    std::shared_ptr<engine::Material> select = copyOf(materialSelect);
    const engine::Vector3 scale = transform().localScale();
    // A picture 1000 wide at scale 1 gets 250 repeats, each 4 wide. The scale depends on the
    // region, hence the copy of the material.
    select->mainTextureScale = {sizeColoring.x * scale.x * 0.25f, sizeColoring.y * scale.y * 0.25f};
    meshRenderer->setSharedMaterial(std::move(select));
  } else if (isFill) {
    meshRenderer->setSharedMaterial(materialFill);
  } else {
    meshRenderer->setSharedMaterial(plainMaterial(colorInit));
  }
}

void ColoringPoligon::SetSelect(bool select) {
  // A filled region ignores both selecting and deselecting.
  if (isFill || isSelect == select) return;
  isSelect = select;
  UpdateMaterial();
  // The collider follows the highlight, which keeps unselected regions from reporting brush
  // contacts.
  ColaiderEnable(select);
}

void ColoringPoligon::Fill() {
  if (isFill) return;
  isFill = true;
  if (!lineRenderer) lineRenderer = partOf<engine::LineRenderer>(gameObject());
  if (lineRenderer) lineRenderer->enabled = false;
  UpdateMaterial();
  findBorderParts();
  // Only the opacity tells filled bands apart. Without a group the area counts as 0, which gives
  // 0.5 for any positive areaColoring.
  if (engine::MeshRenderer* renderer = borderRenderer.get())
    renderer->material().color = {
        0, 0, 0, filledBorderAlpha(areaColoring, group ? float(group->getArea()) : 0.0f)};
}

void ColoringPoligon::OnFill() {
  IColoringBrush* view = viewColoring ? brush : nullptr;
  if (!isSelect || !view || !view->IsBrushEnable()) return;
  // The brush goes off first, so other regions touched by the same tap fail the check above.
  // Deselecting precedes the group's fill because SetSelect does nothing once isFill is set, which
  // would leave the highlight and collider on.
  view->DisableBrush();
  SetSelect(false);
  if (group) group->Fill(true);
  if (audioClipFill) tavo::base::audio::SoundEffects::Get(engine()).PlayOneShot(*audioClipFill);
}

void ColoringPoligon::onTriggerContact(const engine::TriggerContact& contact) {
  // Contacts belonging to other triggers are ignored.
  if (contact.trigger == polygonCollider2D.get()) OnFill();
}

bool ColoringPoligon::ColaiderEnable() const {
  // Reads the stored reference without looking the part up, so it reports false until collider()
  // has found it.
  const engine::PolygonCollider2D* c = polygonCollider2D.get();
  return c && c->enabled;
}

void ColoringPoligon::ColaiderEnable(bool enable) {
  if (engine::PolygonCollider2D* c = collider()) c->enabled = enable;
}

}  // namespace tavo::game::coloring::quorvel
