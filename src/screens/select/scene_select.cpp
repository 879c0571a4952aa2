/*
 * Builds the gallery's object tree and joins it to ScreenSelect, which is created first so that
 * the parts can refer to it. Under the layout root lie the title bar and the body, a column of
 * collection strip, offline notice, progress bar, card grid and page strip. Input travels back
 * through listeners that hold the screen weakly and call its methods; the screen reaches the parts
 * through the fields set here.
 */
#include "screens/select/scene_select.hpp"

#include "app/frame/layout_main.hpp"
#include "app/frame/screen_change_eventer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphics/rect_mask.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/layout/size_fitters.hpp"
#include "engine/ui/theme.hpp"
#include "screens/select/scene_select_parts.hpp"
#include "screens/select/screen_select.hpp"
#include "ui/layout_grid.hpp"
#include "ui/manager_object.hpp"
#include "ui/rect_updater.hpp"
#include "ui/scroll_helper.hpp"
#include "ui/widget_look.hpp"

namespace tavo::game::coloring::quorvel::screen {

namespace theme = engine::ui::theme;
namespace look = base::look;
using engine::ui::Alignment;
using engine::ui::Axis;
using engine::ui::RectTransform;

namespace {

// The body's top offset uses this height too, so bar and body stay edge to edge when it changes.
constexpr float kTitleBarHeight = theme::dp(52);
constexpr float kStripHeight = theme::dp(44);
constexpr float kPagesHeight = theme::dp(40);

// A scroll area that lists its cards along one axis: a mask, the content with its layout
// group, and the list's manager on the area itself (so it counts what fits in the visible part).
engine::ui::ScrollRect& scrollList(engine::GameObject& parent, std::string name, Axis axis,
                                   engine::ui::LayoutGroup& (*layout)(RectTransform&)) {
  RectTransform& area = look::node(parent, std::move(name));
  area.gameObject().addComponent<engine::ui::RectMask>();
  RectTransform& content = look::node(area.gameObject(), "Content");
  const bool across = axis == Axis::Horizontal;
  // A horizontal list gets anchors (0,0) to (0,1): pinned to the left edge and as tall as the
  // area. A vertical one gets (0,1) to (1,1): pinned to the top and as wide as the area.
  content.setAnchors(across ? engine::Vector2{0, 0} : engine::Vector2{0, 1},
                     {across ? 0.0f : 1.0f, 1});
  // The pivot lies on the pinned edge, so added cards lengthen the content to the right or
  // downwards and the first card stays put.
  content.setPivot(across ? engine::Vector2{0, 0.5f} : engine::Vector2{0.5f, 1});
  content.setSizeDelta({0, 0});
  layout(content);
  // Sizes the content along the scrolling axis only; across it the zero size delta keeps it equal
  // to the area.
  content.gameObject().addComponent<engine::ui::ContentSizeFitter>().setFit(
      axis, engine::ui::ContentSizeFitter::Fit::PreferredSize);
  auto& scroll = area.gameObject().addComponent<engine::ui::ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = across;
  scroll.vertical = !across;
  area.gameObject().addComponent<base::ScrollHelper>();
  area.gameObject().addComponent<base::component::ManagerObject>().layoutGroup =
      &content.gameObject();
  return scroll;
}

engine::ui::LayoutGroup& stripRow(RectTransform& content) {
  return look::row(content, theme::kSpace, Alignment::MiddleLeft);
}

engine::ui::LayoutGroup& cardGrid(RectTransform& content) {
  auto& grid = content.gameObject().addComponent<base::component::LayoutGrid>();
  // The cell size is not set here: the screen's FitGridCells is called for that when the grid's
  // rectangle changes.
  grid.constraint(base::component::LayoutGrid::Constraint::FixedColumnCount);
  grid.spacing({theme::kSpace2, theme::kSpace2});
  grid.setChildAlignment(Alignment::UpperLeft);
  grid.setPadding({0, 0, 0, theme::kSpace2});
  return grid;
}

// The title bar spans the top of the body, outside its column, so the room a banner takes moves
// it with the rest.
void titleBar(engine::GameObject& body, ScreenSelect& screen) {
  RectTransform& bar = look::node(body, "TitleBar");
  // `body` is the LayoutMain object here, not the node named "Body". Ignoring layout leaves the
  // bar where its anchors put it: across the full width, hanging from the top edge.
  bar.gameObject().addComponent<engine::ui::LayoutElement>().setIgnoreLayout(true);
  bar.setAnchors({0, 1}, {1, 1});
  bar.setPivot({0.5f, 1});
  bar.setSizeDelta({0, kTitleBarHeight});
  look::shape(bar, nullptr, theme::kSurface);
  look::row(bar, theme::kSpace2, Alignment::MiddleLeft)
      .setPadding({theme::kSpace2 + theme::kSpaceHalf, theme::kSpaceHalf, 0, 0});
  RectTransform& title = look::node(bar.gameObject(), "TextTitle");
  scene::localLabel(title, scene::kTable, "app_name", theme::kTextTitle, theme::kAccent,
                    Alignment::MiddleLeft, true);
  // Takes the width left over, which pushes the settings button to the far end.
  title.gameObject().addComponent<engine::ui::LayoutElement>().setFlexibleSize(Axis::Horizontal, 1);

  RectTransform& settings = look::node(bar.gameObject(), "ButtonSettings");
  look::shape(settings, "circle", theme::kSurface);
  auto& button = settings.gameObject().addComponent<engine::ui::Button>();
  look::fixSize(settings, theme::kTouchTarget, theme::kTouchTarget);
  RectTransform& icon = look::node(settings.gameObject(), "Icon");
  icon.setSizeDelta({theme::kIconSize, theme::kIconSize});
  // The icon lies over the button, so it must let taps through to it.
  look::shape(icon, "icon_settings", theme::kTextPrimary).setRaycastTarget(false);
  settings.gameObject().addComponent<base::ButtonBase>().audioClip =
      base::audio::AudioClip{"button.wav"};
  engine::WeakRef<ScreenSelect> self = &screen;
  button.onClick.addListener([self] {
    if (ScreenSelect* gallery = self.get()) gallery->ShowDialogSettings();
  });

  look::titleBarDivider(bar);
}

// The friendly line that tells the photo service cannot be reached, with its retry.
void offlineNotice(engine::GameObject& body, ScreenSelect& screen) {
  RectTransform& notice = look::node(body, "NoticeOffline");
  look::shape(notice, "panel", theme::kAccentSoft);
  look::row(notice, theme::kSpace2, Alignment::MiddleLeft)
      .setPadding({theme::kSpace2, theme::kSpace, theme::kSpace, theme::kSpace});
  RectTransform& text = look::node(notice.gameObject(), "TextOffline");
  scene::localLabel(text, scene::kTable, "gallery_offline", theme::kTextCaption,
                    theme::kTextPrimary, Alignment::MiddleLeft);
  // The line takes what the retry leaves, wrapping there; the retry keeps its label's width.
  auto& line = text.gameObject().addComponent<engine::ui::LayoutElement>();
  line.setPreferredSize(Axis::Horizontal, 0);
  line.setFlexibleSize(Axis::Horizontal, 1);
  base::ButtonBase& retry =
      look::button(notice.gameObject(), "ButtonRetry", "", look::ButtonStyle::Filled);
  // Relies on look::button naming its label object "Text"; the button is made with an empty label
  // and the localised one is put on that object.
  scene::localLabel(*retry.gameObject().find("Text")->getComponent<RectTransform>(),
                    scene::kTableBase, "button_retry", theme::kTextLabel, theme::kOnAccent,
                    Alignment::MiddleCenter, true);
  engine::WeakRef<ScreenSelect> self = &screen;
  retry.GetButton()->onClick.addListener([self] {
    if (ScreenSelect* gallery = self.get()) gallery->RetryCollections();
  });
  // Starts hidden; the screen gets the object so that it can show it.
  notice.gameObject().setActive(false);
  screen.noticeOffline = &notice.gameObject();
}

}  // namespace

void buildSceneSelect(engine::Scene& scene) {
  scene::defineTemplates(scene.engine());
  auto& screen = scene.createObject("ScreenSelect").addComponent<ScreenSelect>();
  engine::WeakRef<ScreenSelect> self = &screen;

  engine::GameObject& root = look::screenCanvas(scene);

  // The title bar and the body under the layout root, which moves them aside for a banner.
  RectTransform& content = look::node(root, "LayoutMain");
  content.stretchToParent();
  content.gameObject().addComponent<base::component::LayoutMain>();
  RectTransform& body = look::node(content.gameObject(), "Body");
  body.stretchToParent();
  // Lowers the body's top edge by the bar's height, leaving the bar its place.
  body.setOffsetMax({0, -kTitleBarHeight});
  look::column(body, theme::kSpace + theme::kSpaceHalf,
               {theme::kSpace2, theme::kSpace2, theme::kSpace2, theme::kSpace});

  // The column stacks its children in the order they are created, so the order of these blocks is
  // the order on the screen from top to bottom.
  auto& strip = scrollList(body.gameObject(), "Collections", Axis::Horizontal, stripRow);
  look::fixSize(*strip.gameObject().getComponent<RectTransform>(), -1, kStripHeight);
  offlineNotice(body.gameObject(), screen);
  auto& progress = look::progress(body.gameObject(), "ProgressPage",
                                  base::component::Progress::Type::Horizontal);
  progress.gameObject().setActive(false);
  auto& grid = scrollList(body.gameObject(), "Colorings", Axis::Vertical, cardGrid);
  // The grid takes the height that the other rows leave.
  grid.gameObject().addComponent<engine::ui::LayoutElement>().setFlexibleSize(Axis::Vertical, 1);
  // What an empty "saved" page says, over the grid's empty area.
  RectTransform& empty = look::node(grid.gameObject(), "TextEmptySaved");
  empty.stretchToParent();
  empty.setOffsetMin({theme::kSpace4, 0});
  empty.setOffsetMax({-theme::kSpace4, 0});
  scene::localLabel(empty, scene::kTable, "gallery_empty_saved", theme::kTextBody,
                    theme::kTextSecondary, Alignment::MiddleCenter);
  empty.gameObject().setActive(false);
  screen.textEmptySaved = &empty.gameObject();
  // The cells fit the grid's width again whenever it changes: a turn of the screen, or a banner
  // taking its room.
  auto& gridSize = grid.gameObject().addComponent<base::component::RectUpdater>();
  gridSize.eventChangeRect.addListener([self](float, float) {
    if (ScreenSelect* gallery = self.get()) gallery->FitGridCells();
  });
  auto& pages = scrollList(body.gameObject(), "Pages", Axis::Horizontal, stripRow);
  look::fixSize(*pages.gameObject().getComponent<RectTransform>(), -1, kPagesHeight);
  // Placed on the content, because that is the layout group the list's manager is given for its
  // items.
  pages.content.get()->gameObject().addComponent<base::ButtonToggleSwitch>();

  titleBar(content.gameObject(), screen);  // drawn over the body
  scene::buildDialogs(root, screen);

  // Each of the three lists is handed over as its scroll area, the object that also carries the
  // list's manager.
  screen.objectCollection = &strip;
  screen.objectColorings = &grid;
  screen.objectPages = &pages;
  screen.progress = &progress;

  // The watcher has an object of its own outside the canvas and reports turns of the screen;
  // FitGridCells is called separately, by the grid's change of size.
  auto& watcher =
      scene.createObject("ScreenChangeEventer").addComponent<base::app::ScreenChangeEventer>();
  watcher.eventChangeOrientation.addListener([self](bool isLand) {
    if (ScreenSelect* gallery = self.get()) gallery->ChangeOrientation(isLand);
  });
}

}  // namespace tavo::game::coloring::quorvel::screen
