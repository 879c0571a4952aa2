/*
 * Builds the frame of the widget scene: a title bar and, below it, a body with two panels that
 * buildControls and buildContent fill. The places of each panel in landscape and portrait are bare
 * rectangles under an inactive holder; a RectUpdater on the panel is given both, so turning the
 * screen moves the panel without rebuilding it. The title bar has to exist before the controls,
 * which write into its status text.
 */
#include "app/scenes/widget_scene.hpp"

#include "app/scenes/widget_scene_parts.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/theme.hpp"
#include "ui/rect_updater.hpp"
#include "ui/screen_orientation.hpp"
#include "ui/widget_look.hpp"

namespace quorvel::app {

namespace theme = engine::ui::theme;
namespace look = tavo::base::look;
using engine::ui::Alignment;
using engine::ui::Axis;
using engine::ui::RectTransform;
using tavo::base::component::RectUpdater;

namespace {

// Used for the bar's height and for the body's top inset, which keeps the body starting where the
// bar ends.
constexpr float kTitleBarHeight = theme::dp(56);
// Portrait: the controls over the content, this tall; landscape: side by side.
constexpr float kPortraitControlsHeight = 720;

// A rectangle that only holds a layout for a RectUpdater to copy (under an inactive holder).
RectTransform& layoutTemplate(engine::GameObject& parent, std::string name,
                              engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                              engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
  RectTransform& rect = look::node(parent, std::move(name));
  rect.setAnchors(anchorMin, anchorMax);
  // Offsets count from the anchors: with both anchors on one edge they give the size, with the
  // anchors apart they give the insets.
  rect.setOffsetMin(offsetMin);
  rect.setOffsetMax(offsetMax);
  return rect;
}

// A panel that takes the landscape or the portrait place as the screen turns.
RectTransform& panel(engine::GameObject& body, const std::string& name, RectTransform& land,
                     RectTransform& port) {
  RectTransform& rect = look::node(body, name);
  // Placed for the screen as it is, so that the first frame already shows the scene where the
  // watcher will keep it.
  const bool isLand = tavo::base::component::GetOrientation(body.engine()) ==
                      tavo::base::component::kOrientationLandscape;
  const RectTransform& now = isLand ? land : port;
  rect.setAnchors(now.anchorMin(), now.anchorMax());
  rect.setOffsetMin(now.offsetMin());
  rect.setOffsetMax(now.offsetMax());
  // The picture grid fetches this same watcher from its panel to size its cells, so it has to be
  // added before the panel is filled.
  auto& watcher = rect.gameObject().addComponent<RectUpdater>();
  watcher.rectLand = &land;
  watcher.rectPort = &port;
  const float g = widget_scene::gap();
  // The gap serves as spacing and as padding on all four sides; the grid subtracts it twice from
  // the panel's width.
  look::column(rect, g, {g, g, g, g});
  return rect;
}

engine::GameObject& titleBar(engine::GameObject& root) {
  RectTransform& bar = look::node(root, "TitleBar");
  // Spans the top edge. The size's x of 0 means the full width, and the pivot at the top makes the
  // height extend downward.
  bar.setAnchors({0, 1}, {1, 1});
  bar.setPivot({0.5f, 1});
  bar.setSizeDelta({0, kTitleBarHeight});
  look::shape(bar, nullptr, theme::kSurface);
  look::row(bar, theme::kSpace2, Alignment::MiddleLeft)
      .setPadding({theme::kSpace2, theme::kSpace, 0, 0});
  RectTransform& title = look::node(bar.gameObject(), "TextTitle");
  look::label(title, "Widgets", theme::kTextTitle, theme::kTextPrimary, Alignment::MiddleLeft,
              true);
  RectTransform& status = look::node(bar.gameObject(), "TextStatus");
  look::label(status, "No dialog yet", theme::kTextCaption, theme::kTextSecondary,
              Alignment::MiddleRight);
  // The status takes all the width the other items leave, which pushes the sound toggle to the
  // right end of the bar.
  status.gameObject().addComponent<engine::ui::LayoutElement>().setFlexibleSize(Axis::Horizontal,
                                                                                1);
  look::iconToggle(bar.gameObject(), "ToggleSound", "icon_sound_on", "icon_sound_off")
      .SetSwitched(true);

  look::titleBarDivider(bar);
  return status.gameObject();
}

}  // namespace

void buildWidgetScene(engine::Scene& scene) {
  engine::GameObject& root = look::screenCanvas(scene);

  RectTransform& body = look::node(root, "Body");
  body.stretchToParent();
  body.setOffsetMax({0, -kTitleBarHeight});
  engine::GameObject& layouts = look::node(body.gameObject(), "Layouts").gameObject();
  // The rectangles below are only read for their anchors and offsets and take no part in the
  // visible layout.
  layouts.setActive(false);
  RectTransform& landControls =
      layoutTemplate(layouts, "LandControls", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
  RectTransform& portControls = layoutTemplate(layouts, "PortControls", {0, 1}, {1, 1},
                                               {0, -kPortraitControlsHeight}, {0, 0});
  RectTransform& landContent =
      layoutTemplate(layouts, "LandContent", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
  // Starts where the portrait controls end: both use kPortraitControlsHeight, so in a body 1500
  // units tall the controls take the upper 720 and the content the remaining 780.
  RectTransform& portContent =
      layoutTemplate(layouts, "PortContent", {0, 0}, {1, 1}, {0, 0}, {0, -kPortraitControlsHeight});
  // Each panel gets its landscape place first and its portrait place second; swapping them would
  // lay it out for the wrong orientation.
  RectTransform& controls = panel(body.gameObject(), "PanelControls", landControls, portControls);
  RectTransform& content = panel(body.gameObject(), "PanelContent", landContent, portContent);

  engine::GameObject& status = titleBar(root);  // drawn over the body
  widget_scene::buildControls(controls.gameObject(), status);
  widget_scene::buildContent(content.gameObject(), QUORVEL_SAMPLES_FOLDER);
}

}  // namespace quorvel::app
