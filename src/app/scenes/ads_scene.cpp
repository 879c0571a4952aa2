/*
 * Builds a scene with a page of cards, a title bar and a screen that shows advertising.
 * buildAdsScene makes the canvas first, then the screen, and last the widgets and the orientation
 * listener that call it. Those callbacks hold weak references, so they do nothing once the screen
 * is gone. The screen asks for consent when it is created and requests its banner and a later
 * interstitial on each resume.
 */
#include "app/scenes/ads_scene.hpp"

#include "app/app.hpp"
#include "app/frame/layout_main.hpp"
#include "app/frame/screen_change_eventer.hpp"
#include "app/frame/screen_params.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/layout/grid_layout_group.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/widgets/button.hpp"
#include "ui/widget_look.hpp"

namespace quorvel::app {

namespace theme = engine::ui::theme;
namespace look = tavo::base::look;
using engine::ui::Alignment;
using engine::ui::RectTransform;
using tavo::game::coloring::quorvel::App;

namespace {

// Needs no screen: the request goes straight to the shared Advt object, which is why the two
// buttons that call this capture nothing.
void showFullScreen(bool rewarded) {
  auto config = std::make_shared<tavo::advt::AdvtConfig>();
  config->id = App::GetIdInterstitial();
  if (rewarded)
    tavo::advt::Advt::Get().ShowRewarded(config);
  else
    tavo::advt::Advt::Get().ShowInterstitial(config);
}

// Rows of coloured cards standing for the gallery's page.
void page(engine::GameObject& parent) {
  static constexpr unsigned kColours[] = {0xE4572E, 0xF3A712, 0x9BC53D, 0x3CAEA3,
                                          0x2E86AB, 0x6B4E9B, 0xD1495B, 0x5C946E,
                                          0xC17C74, 0x4059AD, 0xF6D55C, 0x7A9E9F};
  RectTransform& grid = look::node(parent, "Grid");
  grid.stretchToParent();
  // Lowers the top edge by 56 dp, the height of the title bar, so the cards start below it. Change
  // both numbers together.
  grid.setOffsetMax({0, -theme::dp(56)});
  auto& cells = grid.gameObject().addComponent<engine::ui::GridLayoutGroup>();
  cells.setCellSize({theme::dp(104), theme::dp(104)});
  cells.setSpacing({theme::kSpace2, theme::kSpace2});
  cells.setPadding({theme::kSpace2, theme::kSpace2, theme::kSpace2, theme::kSpace2});
  // Numbers the cards in colour order, from "Card0" to "Card11", which gives each one a path of
  // its own for the probe.
  int n = 0;
  for (unsigned colour : kColours)
    look::shape(look::node(grid.gameObject(), "Card" + std::to_string(n++)), "panel",
                theme::rgb(colour));
}

void titleBar(engine::GameObject& parent, ScreenAdsDemo& screen) {
  RectTransform& bar = look::node(parent, "TitleBar");
  // Both anchors lie on the parent's top edge and the pivot is at the top, so a width delta of 0
  // spans the parent and the height extends downwards.
  bar.setAnchors({0, 1}, {1, 1});
  bar.setPivot({0.5f, 1});
  bar.setSizeDelta({0, theme::dp(56)});
  look::shape(bar, nullptr, theme::kSurface);
  look::row(bar, theme::kSpace, Alignment::MiddleLeft)
      .setPadding({theme::kSpace2, theme::kSpace2, 0, 0});
  look::button(bar.gameObject(), "ButtonInterstitial", "Interstitial", look::ButtonStyle::Text)
      .gameObject()
      .getComponent<engine::ui::Button>()
      ->onClick.addListener([] { showFullScreen(false); });
  look::button(bar.gameObject(), "ButtonRewarded", "Rewarded", look::ButtonStyle::Text)
      .gameObject()
      .getComponent<engine::ui::Button>()
      ->onClick.addListener([] { showFullScreen(true); });
  // The screen lives on an object of its own, outside the canvas, so the button may outlast it.
  // The listener therefore checks the reference at each click.
  engine::WeakRef<ScreenAdsDemo> self = &screen;
  look::button(bar.gameObject(), "ButtonConsent", "Privacy", look::ButtonStyle::Text)
      .gameObject()
      .getComponent<engine::ui::Button>()
      ->onClick.addListener([self] {
        if (ScreenAdsDemo* s = self.get()) s->ConsentEdit();
      });
}

}  // namespace

void ScreenAdsDemo::onCreate() {
  ScreenAdvt::onCreate();
  // Asked once for each creation, while the banner and the interstitial are requested again on
  // each resume.
  ConsentAsk();
}

void ScreenAdsDemo::onResume() {
  // The orientation is read afresh on each resume, so size and gravity also fit after a turn that
  // happened while the screen was paused.
  const bool isLand = tavo::base::app::ScreenParams::P::IsLand();
  ShowBannerFor(App::GetIdBanner(), App::GetSizeBanner(isLand), App::GetGravityBanner(isLand));
  ScreenAdvt::onResume();
  ShowInterstitialLater(App::GetIdInterstitial());
}

// Called by the listener set up in buildAdsScene. The banner id stays the same and only size and
// gravity follow `isLand`.
void ScreenAdsDemo::ChangeOrientation(bool isLand) {
  ChangeBannerOrientation(App::GetIdBanner(), App::GetSizeBanner(isLand),
                          App::GetGravityBanner(isLand));
}

void buildAdsScene(engine::Scene& scene) {
  engine::GameObject& root = scene.createObject("Canvas");
  root.addComponent<RectTransform>();
  root.addComponent<engine::ui::Canvas>();
  auto& scaler = root.addComponent<engine::ui::CanvasScaler>();
  scaler.mode = engine::ui::ScaleMode::ScaleWithScreenSize;
  scaler.followOrientation = true;
  // Halfway between 0 (width alone) and 1 (height alone), so both sides weigh equally in the
  // scale.
  scaler.matchWidthOrHeight = 0.5f;
  RectTransform& background = look::node(root, "Background");
  background.stretchToParent();
  // Without raycasts the backdrop does not take clicks.
  look::shape(background, nullptr, theme::kBackground).setRaycastTarget(false);

  // A sibling of the backdrop, not its parent, so the backdrop goes on filling the canvas when
  // this node is moved or resized.
  RectTransform& layout = look::node(root, "LayoutMain");
  layout.stretchToParent();
  layout.gameObject().addComponent<tavo::base::component::LayoutMain>();
  // Created before the title bar, which needs the screen for its consent button.
  auto& screen = scene.createObject("ScreenAdsDemo").addComponent<ScreenAdsDemo>();
  page(layout.gameObject());
  titleBar(layout.gameObject(), screen);
  engine::WeakRef<ScreenAdsDemo> self = &screen;
  auto& watcher = scene.createObject("ScreenChangeEventer")
                      .addComponent<tavo::base::app::ScreenChangeEventer>();
  watcher.eventChangeOrientation.addListener([self](bool isLand) {
    if (ScreenAdsDemo* s = self.get()) s->ChangeOrientation(isLand);
  });
}

}  // namespace quorvel::app
