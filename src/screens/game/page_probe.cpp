/*
 * Reports the state of the page being coloured as JSON, and finds a screen point where a tap fills
 * a given region. onCreated registers the two services with the engine's probes and onDestroyed
 * withdraws them. To find a point, regionTarget measures how deep each cell lies in its region,
 * then tries the visible cells from the deepest outwards, repeating the brush's contact test until
 * one picks the wanted region. Regions are numbered by their place in the page's groups.
 */
#include "screens/game/page_probe.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

#include "app/probe/state_writer.hpp"
#include "engine/physics2d/collider_2d.hpp"
#include "engine/physics2d/shapes_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "screens/game/screen_game.hpp"

namespace tavo::game::coloring::quorvel::screen {

namespace {

namespace probe = ::quorvel::app::probe;

// The palette entry of a colour: its index in the page's colours, -1 for none.
int paletteIndex(std::vector<tavo::base::Color>& colors, const tavo::base::Color& color) {
  // The first match wins, so equal colours in the list share the lowest index.
  for (size_t i = 0; i < colors.size(); ++i)
    if (tavo::base::colorsEqual(colors[i], color)) return int(i);
  return -1;
}

// Clamped first, so 1.2 gives 255 and not 306; 0.5 gives 127.5, rounded to 128.
int channel(float c) { return int(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

// The region's cells inside its box, each with its distance (3 a step, 4 a diagonal) from the
// nearest cell outside the region: the deepest cells lie furthest from its border.
struct RegionDepth {
  // The box's lowest column and row on the page, and its size in cells.
  int left = 0, bottom = 0, width = 0, height = 0;
  // Row by row from the bottom: the cell x, y of the box is at y * width + x.
  std::vector<int> depth;  // 0 outside the region
};

// Finds the region's bounding box, marks its cells as far away, then lowers each mark to its
// distance from the border in two sweeps.
RegionDepth depthOf(const Coloring& page, const ColoringGroup& group) {
  RegionDepth r;
  int right = 0, top = 0;
  bool first = true;
  for (const auto cell : group.getPixels()) {
    const int col = cell.getCol(), row = cell.getRow();
    if (first) {
      r.left = right = col;
      r.bottom = top = row;
      first = false;
    }
    r.left = std::min(r.left, col);
    right = std::max(right, col);
    r.bottom = std::min(r.bottom, row);
    top = std::max(top, row);
  }
  // A region without cells gives an empty depth list, so the caller finds nothing to try.
  if (first) return r;
  r.width = right - r.left + 1;
  r.height = top - r.bottom + 1;
  // Larger than real distances, yet small enough that adding 4 cannot overflow an int.
  constexpr int kFar = 1 << 28;
  r.depth.assign(size_t(r.width) * size_t(r.height), 0);
  const auto groups = page.GetPxsGroup();
  const int pageWidth = page.bitmap.width;
  // Membership is read from the page's own grid by group pointer, so other regions' cells inside
  // the box stay 0.
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      if (groups[size_t((r.bottom + y) * pageWidth + r.left + x)] == &group)
        r.depth[size_t(y * r.width + x)] = kFar;
  // Beyond the box counts as outside the region. That is exact, since the box is tight, and it
  // makes the page's edge a border too.
  const auto at = [&](int x, int y) {
    return x < 0 || y < 0 || x >= r.width || y >= r.height ? 0 : r.depth[size_t(y * r.width + x)];
  };
  // The first sweep carries distances from the left and below, the second, run backwards, from the
  // right and above. A cell needs both: in a 3 x 3 square the centre ends at 6 and the eight cells
  // round it at 3.
  for (int pass = 0; pass < 2; ++pass) {
    const int step = pass == 0 ? 1 : -1;
    for (int yi = 0; yi < r.height; ++yi)
      for (int xi = 0; xi < r.width; ++xi) {
        const int x = pass == 0 ? xi : r.width - 1 - xi, y = pass == 0 ? yi : r.height - 1 - yi;
        int& d = r.depth[size_t(y * r.width + x)];
        if (d == 0) continue;
        // These four neighbours have already been visited in this sweep, so their values are up to
        // date.
        d = std::min({d, at(x - step, y) + 3, at(x, y - step) + 3, at(x - step, y - step) + 4,
                      at(x + step, y - step) + 4});
      }
  }
  return r;
}

// A brush circle's centre and radius in the world, as the trigger step places it.
struct BrushCircle {
  engine::Vector2 centre;
  float radius = 0;
};

// The brush object gives only the size; the centre is the tested point, wherever the brush is now.
std::optional<BrushCircle> circleOf(const engine::GameObject* brush, engine::Vector2 at) {
  const auto* circle = brush ? brush->getComponent<engine::CircleCollider2D>() : nullptr;
  if (!circle) return std::nullopt;
  // A circle stays a circle under uneven scaling by taking the largest scale: radius 0.5 scaled by
  // 4 and 2 gives 2.
  const float scale = engine::Affine2D::of(brush->transform().localToWorldMatrix()).largestScale();
  return BrushCircle{at, circle->radius() * scale};
}

bool touches(const ColoringPoligon& region, BrushCircle brush) {
  const auto* collider = region.gameObject().getComponent<engine::PolygonCollider2D>();
  if (!collider) return false;
  const engine::Affine2D place =
      engine::Affine2D::of(region.gameObject().transform().localToWorldMatrix());
  // A region scaled flat has no area to touch.
  if (place.determinant() == 0.0f) return false;
  // The box test is cheap and spares most distant regions the transforming of their whole outline.
  const engine::Rect2D box = place.boxAround(collider->localBounds());
  if (!box.overlaps({brush.centre.x - brush.radius, brush.centre.y - brush.radius,
                     brush.centre.x + brush.radius, brush.centre.y + brush.radius}))
    return false;
  std::vector<engine::Vector2> outline;
  for (const engine::Vector2& p : collider->points()) outline.push_back(place.apply(p));
  return engine::circleTouchesPolygon(brush.centre, brush.radius, outline);
}

// The region a tap at the world point fills, as the trigger step tells the brush's contacts:
// the small circle's first, each circle's regions on top (later in the page's order) first;
// -1 for none. Highlighted regions count whether or not their colliders are on just now.
int regionFilledAt(const ViewColoring& view, engine::Vector2 at) {
  // A region touched by the small circle wins even over one on top that only the big circle
  // reaches.
  for (const engine::GameObject* brush :
       {view.goBrushCircleSmall.get(), view.goBrushCircleBig.get()}) {
    const std::optional<BrushCircle> circle = circleOf(brush, at);
    if (!circle) continue;
    // Counts down with the test before the decrement, so the unsigned index never wraps, even for
    // an empty list.
    for (size_t i = view.poligons.size(); i-- > 0;) {
      const auto* region = view.poligons[i];
      // The result is a place in poligons, which regionTarget compares with a place in groups; the
      // two lists must keep the same order.
      if (region->IsSelect() && !region->IsFill() && touches(*region, *circle)) return int(i);
    }
  }
  return -1;
}

}  // namespace

void PageProbe::onCreated() {
  screen_ = gameObject().getComponent<ScreenGame>();
  // The callbacks are held outside this object, so they take a weak reference and answer null or
  // "no page" once it is gone.
  engine::WeakRef<PageProbe> self = this;
  section_ = probe::StateWriter::of(engine()).addSection("page", [self](engine::json::Writer& w) {
    if (const PageProbe* page = self.get())
      page->writePage(w);
    else
      w.Null();
  });
  locator_ = probe::TapTargets::of(engine()).setRegionLocator([self](int index) {
    const PageProbe* page = self.get();
    return page ? page->regionTarget(index) : probe::TapTargets::Target{{}, "no page"};
  });
}

// Uses the handles saved in onCreated, so just this probe's own registrations are withdrawn.
void PageProbe::onDestroyed() {
  probe::StateWriter::of(engine()).removeSection(section_);
  probe::TapTargets::of(engine()).clearRegionLocator(locator_);
}

void PageProbe::writePage(engine::json::Writer& w) const {
  const ScreenGame* screen = screen_.get();
  Coloring* page = screen ? screen->GetColoring() : nullptr;
  const ViewColoring* canvas = screen ? screen->viewColoring.get() : nullptr;
  const ViewColors* palette = screen ? screen->viewColors.get() : nullptr;
  if (!page || !canvas) {
    w.Null();  // no page (yet)
    return;
  }
  const size_t regions = page && canvas ? canvas->poligons.size() : 0;
  const size_t filled = page && canvas ? canvas->poligonsFill.size() : 0;
  w.StartObject();
  w.PropertyName("regions");
  w.Int(int32_t(regions));
  w.PropertyName("filled");
  w.Int(int32_t(filled));
  w.PropertyName("progress");
  // Rounds down, so 100 means every region is filled: 199 of 200 gives 99. A page with no regions
  // gives 0 instead of dividing by zero.
  w.Int(regions == 0 ? 0 : int32_t(filled * 100 / regions));
  w.PropertyName("zoom");
  w.Float(canvas ? canvas->scaleCurr : 1.0f);
  std::vector<tavo::base::Color> noColors;
  std::vector<tavo::base::Color>& colors = page ? page->GetColors() : noColors;
  const engine::GameObject* current = palette ? palette->GetCurrentItem() : nullptr;
  const ItemColor* currentItem = current ? current->getComponent<ItemColor>() : nullptr;
  w.PropertyName("current");
  // -1 when no colour is selected, or when the selected one is not among the page's colours.
  w.Int(currentItem ? paletteIndex(colors, currentItem->GetColor()) : -1);
  w.PropertyName("palette");
  w.StartArray();
  for (size_t i = 0; i < colors.size(); ++i) {
    const auto counts = page->GetProgress(colors[i]);
    bool present = false;
    // Tells whether the palette still lists an item of this colour. Without a palette an empty
    // list stands in, and the colour is reported as not present.
    for (const auto& entry : palette ? palette->listItems : decltype(palette->listItems){}) {
      const ItemColor* item = entry ? entry->getComponent<ItemColor>() : nullptr;
      present = present || (item && tavo::base::colorsEqual(item->GetColor(), colors[i]));
    }
    w.StartObject();
    w.PropertyName("index");
    w.Int(int32_t(i));
    w.PropertyName("color");
    w.StartArray();
    for (const float c : {colors[i].r, colors[i].g, colors[i].b}) w.Int(channel(c));
    w.EndArray();
    w.PropertyName("painted");
    w.Int(counts[0]);
    w.PropertyName("notPainted");
    w.Int(counts[1]);
    w.PropertyName("present");
    w.Bool(present);
    w.EndObject();
  }
  w.EndArray();
  w.PropertyName("groups");
  w.StartArray();
  // One pair a region, in the order regionTarget numbers them: [2, 1] is a filled region of
  // palette colour 2.
  for (const ColoringGroup* group : page ? page->groups : std::vector<ColoringGroup*>{}) {
    w.StartArray();
    w.Int(paletteIndex(colors, group->colorRgb));
    w.Int(group->IsFill() ? 1 : 0);
    w.EndArray();
  }
  w.EndArray();
  const ViewColoring::BuildTimings timings =
      canvas ? canvas->GetBuildTimings() : ViewColoring::BuildTimings{};
  w.PropertyName("timings_ms");
  w.StartObject();
  w.PropertyName("polygons");
  w.Double(timings.polygons);
  w.PropertyName("meshes");
  w.Double(timings.meshes);
  w.PropertyName("render");
  w.Double(timings.render);
  w.EndObject();
  w.EndObject();
}

// Returns either a point or the reason there is none. The checks run from the page's existence to
// the index, so nothing is dereferenced or indexed before it is known to be valid.
probe::TapTargets::Target PageProbe::regionTarget(int index) const {
  const ScreenGame* game = screen_.get();
  const Coloring* page = game ? game->GetColoring() : nullptr;
  const ViewColoring* canvas = game ? game->viewColoring.get() : nullptr;
  const std::shared_ptr<engine::Camera> camera = engine::Camera::main();
  const engine::ui::RectTransform* rect = canvas ? canvas->rectTransform.get() : nullptr;
  // The canvas's parent is the window the page is seen through; cells outside it are passed over
  // below.
  const engine::ui::RectTransform* area = rect ? rect->parent() : nullptr;
  if (!page || !area || !camera) return {std::nullopt, "the page is not built yet"};
  if (index < 0 || size_t(index) >= page->groups.size())
    return {std::nullopt,
            fmt::format("no region {} (the page has {})", index, page->groups.size())};
  const RegionDepth region = depthOf(*page, *page->groups[size_t(index)]);
  std::vector<size_t> cells(region.depth.size());
  std::iota(cells.begin(), cells.end(), size_t{0});
  // Sorts cell numbers, not depths, deepest first. Being stable, it keeps equal cells in box
  // order, so the same page and view give the same point.
  std::stable_sort(cells.begin(), cells.end(),
                   [&](size_t a, size_t b) { return region.depth[a] > region.depth[b]; });
  const float halfWidth = float(page->bitmap.width) / 2,
              halfHeight = float(page->bitmap.height) / 2;
  const auto screen = engine().platform().screen();
  // The deepest cell on the screen where a tap fills the region itself (while it is
  // highlighted); failing that, the deepest on the screen.
  std::optional<engine::Vector2> deepest;
  for (const size_t cell : cells) {
    // With the deepest first, the first 0 means that only cells outside the region remain.
    if (region.depth[cell] == 0) break;
    // Undoes the row-by-row numbering: cell 7 of a box 5 wide is column left + 2, row bottom + 1.
    const int col = region.left + int(cell % size_t(region.width));
    const int row = region.bottom + int(cell / size_t(region.width));
    // The canvas has its origin at the page's centre, and the half aims at the middle of the cell:
    // column 0 of a page 100 wide is at -49.5.
    const engine::Vector3 world = canvas->transform().transformPoint(
        {float(col) + 0.5f - halfWidth, float(row) + 0.5f - halfHeight, 0});
    if (!area->containsWorldPoint({world.x, world.y})) continue;
    const engine::Vector3 pixel = camera->worldToScreenPoint(world);
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= float(screen.width) ||
        pixel.y >= float(screen.height))
      continue;
    // The camera counts y from the bottom and the target from the top: 200 on a screen 1000 high
    // becomes 800.
    const engine::Vector2 point{pixel.x, float(screen.height) - pixel.y};
    if (!deepest) deepest = point;
    // The brush is wider than a point, so even a cell inside this region may fill a neighbour that
    // lies on top.
    if (regionFilledAt(*canvas, {world.x, world.y}) == index) return {point, {}};
  }
  if (deepest) return {deepest, {}};
  return {std::nullopt, fmt::format("region {} is not on the screen", index)};
}

}  // namespace tavo::game::coloring::quorvel::screen
