/*
 * Assembles the canvas scene in code: a camera-space canvas with a page panel and a palette panel,
 * and beside it an object whose CanvasPage is handed the photo, the view and the bar. pageArea and
 * paletteBar make the widgets and note in a Parts those that depend on the screen's orientation.
 * arrange places the noted ones, once when the scene is built and again on each orientation event.
 * The listener keeps its own copy of the Parts, so every field has to be filled before it is
 * added.
 */
#include "app/scenes/canvas_scene.hpp"

#include "app/scenes/canvas_page.hpp"
#include "canvas/canvas_look.hpp"
#include "engine/physics2d/physics_2d.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphics/raw_image.hpp"
#include "engine/ui/graphics/rect_mask.hpp"
#include "engine/ui/layout/size_fitters.hpp"
#include "engine/ui/templates.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/widgets/scroll_rect.hpp"
#include "ui/rect_updater.hpp"
#include "ui/screen_orientation.hpp"
#include "ui/scroll_helper.hpp"
#include "ui/widget_look.hpp"

namespace quorvel::app {

namespace {

namespace theme = engine::ui::theme;
namespace look = tavo::base::look;
namespace canvas = tavo::game::coloring::quorvel;
using engine::ui::Alignment;
using engine::ui::Axis;
using engine::ui::RectTransform;
using engine::ui::ScrollRect;

// The bar's height in portrait and its width in landscape. The page is inset by the same amount,
// so the two meet without a gap or an overlap.
constexpr float kBarThickness = theme::dp(76);
constexpr float kEntryDiameter = theme::dp(44);  // 55 dp while current
constexpr float kBrushSmallRadius = theme::dp(1);
constexpr float kBrushBigRadius = theme::dp(6);
constexpr engine::Vector2 kBadgeSize{theme::dp(64), theme::dp(32)};
// The page keeps clear of the percentage badge in its top right corner: below it in portrait,
// left of it in landscape, where the screen has room to spare.
constexpr float kBadgeClearWidth = theme::kSpace2 + kBadgeSize.x + theme::kSpace;
// The pill's distance from the top edge, its height and a gap below it. kSpace2 is also the inset
// pageArea gives the pill, so a change there has to be made here too.
constexpr float kBadgeClearHeight = theme::kSpace2 + kBadgeSize.y + theme::kSpace;

// What turns with the screen: the page above the bar, or beside it.
struct Parts {
  // Weak, because the listener holding a copy may be called when the objects are gone. pageArea
  // fills area, buildCanvasScene page and bar, and paletteBar the rest.
  engine::WeakRef<RectTransform> page, area, bar, content;
  engine::WeakRef<ScrollRect> scroll;
  engine::WeakRef<ViewColors> colors;
  engine::WeakRef<engine::ui::BoxLayoutGroup> row;
  engine::WeakRef<engine::ui::ContentSizeFitter> fitter;
};

// Sets every property that differs between the orientations on each call, so it can run any number
// of times and in either direction.
void arrange(const Parts& parts, bool isLand) {
  RectTransform* page = parts.page.get();
  RectTransform* area = parts.area.get();
  RectTransform* bar = parts.bar.get();
  RectTransform* content = parts.content.get();
  ScrollRect* scroll = parts.scroll.get();
  ViewColors* colors = parts.colors.get();
  // All or nothing: with one part unset or destroyed the layout stays as it was instead of being
  // half turned.
  if (!page || !area || !bar || !content || !scroll || !colors || !parts.row || !parts.fitter)
    return;
  // Clears the inset left by the other orientation. Each branch below sets only one side, so
  // without this a page turned from landscape to portrait would keep its right inset as well as
  // getting the bottom one.
  page->stretchToParent();
  // Offsets count from the top right corner, so negative values move the edge inward. The bottom
  // left inset is the same in both orientations and is set once in pageArea.
  area->setOffsetMax(isLand ? engine::Vector2{-kBadgeClearWidth, -theme::kSpace}
                            : engine::Vector2{-theme::kSpace, -kBadgeClearHeight});
  if (isLand) {
    page->setOffsetMax({-kBarThickness, 0});
    // Both anchors lie on the right edge, so the size's x is the bar's full width while y = 0
    // means as tall as the canvas. The pivot on that edge makes the width extend inward.
    bar->setAnchors({1, 0}, {1, 1});
    bar->setPivot({1, 0.5f});
    bar->setSizeDelta({kBarThickness, 0});
    // Hangs the list from the top edge at full width, so that it grows downward; the portrait
    // branch pins it to the left edge at full height, so that it grows to the right.
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
  } else {
    page->setOffsetMin({0, kBarThickness});
    bar->setAnchors({0, 0}, {1, 0});
    bar->setPivot({0.5f, 0});
    bar->setSizeDelta({0, kBarThickness});
    content->setAnchors({0, 0}, {0, 1});
    content->setPivot({0, 0.5f});
  }
  bar->setAnchoredPosition({0, 0});
  // The content's position is also its scroll offset. Zero brings the palette back to its start,
  // as an offset along the old axis means nothing on the new one.
  content->setAnchoredPosition({0, 0});
  // Zero matches the viewport across the bar; along the bar the fitter sets the length.
  content->setSizeDelta({0, 0});
  scroll->horizontal = !isLand;
  scroll->vertical = isLand;
  colors->UpdateOrientation(isLand);
  parts.row->setChildAlignment(isLand ? Alignment::UpperCenter : Alignment::MiddleLeft);
  using Fit = engine::ui::ContentSizeFitter::Fit;
  // Only the scrolling axis is fitted to the entries. The other is stretched by the anchors, and
  // fitting it too would set the same size from two places.
  parts.fitter->setFit(Axis::Horizontal, isLand ? Fit::Unconstrained : Fit::PreferredSize);
  parts.fitter->setFit(Axis::Vertical, isLand ? Fit::PreferredSize : Fit::Unconstrained);
}

// The page: a masked area that pans (drags; the wheel zooms instead of scrolling) holding the
// colouring view, with the load ring and the progress pill over it.
canvas::ViewColoring& pageArea(RectTransform& panel, CanvasPage& page, Parts& parts) {
  look::shape(panel, nullptr, theme::kBackground).setRaycastTarget(false);
  RectTransform& area = look::node(panel.gameObject(), "PageArea");
  area.stretchToParent();
  area.setOffsetMin({theme::kSpace, theme::kSpace});  // the top right: `arrange`
  // The view can be dragged and zoomed beyond the area; the mask cuts off what sticks out.
  area.gameObject().addComponent<engine::ui::RectMask>();
  parts.area = &area;
  RectTransform& viewRect = look::node(area.gameObject(), "ViewColoring");
  viewRect.stretchToParent();
  viewRect.gameObject().addComponent<engine::ui::RawImage>();
  auto& view = viewRect.gameObject().addComponent<canvas::ViewColoring>();
  auto& scroll = area.gameObject().addComponent<ScrollRect>();
  scroll.content = &viewRect;
  scroll.scrollSensitivity = 0;
  area.gameObject().addComponent<tavo::base::ScrollHelper>();
  // The listener belongs to the area and the view is a separate object, so the view is looked up
  // again at each call.
  engine::WeakRef<canvas::ViewColoring> weakView = &view;
  area.gameObject().addComponent<tavo::base::component::RectUpdater>().eventChangeRect.addListener(
      [weakView](float w, float h) {
        if (auto* v = weakView.get()) v->OnChangeSize(w, h);
      });

  // The ring and the pill are children of the panel, not of the area, so panning does not move
  // them and the mask does not cut them.
  auto& ring = look::progress(panel.gameObject(), "ProgressLoad",
                              tavo::base::component::Progress::Type::Radial);
  ring.gameObject().getComponent<RectTransform>()->setSizeDelta({theme::dp(72), theme::dp(72)});
  page.progressLoad = &ring;

  RectTransform& pill = look::node(panel.gameObject(), "PanelProgress");
  // Anchors and pivot are all the top right corner, so the position below is simply the inset from
  // that corner.
  pill.setAnchors({1, 1}, {1, 1});
  pill.setPivot({1, 1});
  pill.setAnchoredPosition({-theme::kSpace2, -theme::kSpace2});
  pill.setSizeDelta(kBadgeSize);
  look::shape(pill, "circle", theme::rgb(0xFFFFFF, 0.92f)).setRaycastTarget(false);
  RectTransform& label = look::node(pill.gameObject(), "TextProgress");
  label.stretchToParent();
  page.textProgress = &look::label(label, "0%", theme::kTextLabel, theme::kTextPrimary,
                                   Alignment::MiddleCenter, true);
  return view;
}

// The palette bar: a white strip whose entries scroll along it.
ViewColors& paletteBar(RectTransform& bar, Parts& parts) {
  look::shape(bar, nullptr, theme::kSurface);
  RectTransform& scrollRect = look::node(bar.gameObject(), "ScrollColors");
  scrollRect.stretchToParent();
  scrollRect.setOffsetMin({theme::kSpaceHalf, theme::kSpaceHalf});
  scrollRect.setOffsetMax({-theme::kSpaceHalf, -theme::kSpaceHalf});
  scrollRect.gameObject().addComponent<engine::ui::RectMask>();
  RectTransform& content = look::node(scrollRect.gameObject(), "ViewColors");
  auto& row = content.gameObject().addComponent<engine::ui::HorizontalLayoutGroup>();
  row.setSpacing(theme::kSpace);
  row.setPadding({0, theme::kSpace, 0, theme::kSpace});
  // The row only positions the entries and leaves their sizes alone, so the current one can be
  // larger than its neighbours.
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    row.setControlChildSize(axis, false);
    row.setChildForceExpand(axis, false);
  }
  // No axis is chosen here; arrange sets both according to the orientation.
  parts.fitter = &content.gameObject().addComponent<engine::ui::ContentSizeFitter>();
  auto& colors = content.gameObject().addComponent<ViewColors>();
  auto& scroll = scrollRect.gameObject().addComponent<ScrollRect>();
  scroll.content = &content;
  scrollRect.gameObject().addComponent<tavo::base::ScrollHelper>();
  parts.content = &content;
  parts.scroll = &scroll;
  parts.colors = &colors;
  parts.row = &row;
  return colors;
}

}  // namespace

void buildCanvasScene(engine::Scene& scene, const std::string& photo) {
  engine::Engine& engine = scene.engine();
  canvas::setUpColoringLayers(engine::Physics2D::of(engine));
  auto& templates = engine::ui::Templates::of(engine);
  // Templates belong to the engine, not to the scene, so the entry is already defined when this
  // scene is built a second time.
  if (!templates.has(canvas::kItemColorTemplate))
    templates.define(canvas::kItemColorTemplate, [](engine::GameObject& root) {
      canvas::buildItemColor(root, kEntryDiameter);
    });
  const canvas::PoligonAssets assets = canvas::pageAssets();

  // On the main camera, whose world points are what taps and the brush work in.
  engine::GameObject& root = scene.createObject("Canvas");
  root.addComponent<RectTransform>();
  root.addComponent<engine::ui::Canvas>().mode = engine::ui::CanvasMode::Camera;
  auto& scaler = root.addComponent<engine::ui::CanvasScaler>();
  scaler.mode = engine::ui::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {900, 1600};
  scaler.followOrientation = true;
  scaler.matchWidthOrHeight = 0.5f;

  engine::GameObject& pageObject = scene.createObject("CanvasPage");
  // The fields are assigned after the component has been added, so CanvasPage cannot rely on the
  // photo, the view or the bar while it is being created.
  auto& page = pageObject.addComponent<CanvasPage>();
  page.photo = photo;
  Parts parts;
  RectTransform& pagePanel = look::node(root, "PanelPage");
  canvas::ViewColoring& view = pageArea(pagePanel, page, parts);
  RectTransform& barPanel = look::node(root, "PanelColors");
  ViewColors& colors = paletteBar(barPanel, parts);
  parts.page = &pagePanel;
  parts.bar = &barPanel;

  // The region template sits under an inactive holder: it never draws or takes the brush, and
  // its clones under the view are active.
  engine::GameObject& holder = engine.createObject("Templates", &pageObject);
  // Switched off before the template is created inside it, so the template is not active even for
  // a moment.
  holder.setActive(false);
  engine::GameObject& regionTemplate =
      canvas::createPoligonTemplate(engine, "Poligon", assets, &holder);
  view.templateCP = &regionTemplate;
  view.materialFill = assets.fill;
  view.goBrushCircleSmall =
      &canvas::createBrushCircle(engine, "BrushSmall", kBrushSmallRadius, &root);
  view.goBrushCircleBig = &canvas::createBrushCircle(engine, "BrushBig", kBrushBigRadius, &root);
  colors.templateItemColor = templates.get(canvas::kItemColorTemplate);
  page.view = &view;
  page.bar = &colors;

  auto& watcher = root.addComponent<tavo::base::component::RectUpdater>();
  // Captures Parts by value: the local is gone when the event comes, and a field set after this
  // line would not reach the copy.
  watcher.eventChangeOrientation.addListener([parts](bool isLand) { arrange(parts, isLand); });
  // Places everything at once for the current orientation rather than waiting for the first event.
  arrange(parts, tavo::base::component::GetOrientation(engine) ==
                     tavo::base::component::kOrientationLandscape);
}

}  // namespace quorvel::app
