#include "engine/ads/stand_in_banner.hpp"

#include "engine/ads/house_ad_view.hpp"
#include "engine/ads/stand_in_ad_network.hpp"
#include "engine/ads/stand_in_look.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/theme.hpp"

namespace engine::ads {

namespace {

// Column and row of a position: 0 left or top, 1 centre, 2 right or bottom.
Vector2 anchorOf(AdPosition position) {
  const int n = int(position);
  // The y axis runs upwards, hence the subtraction: CenterRight is 5, so column 2 and row 1 give
  // (1, 0.5), and BottomCenter is 7, giving (0.5, 0).
  return {float(n % 3) / 2.0f, 1.0f - float(n / 3) / 2.0f};
}

}  // namespace

StandInBanner::StandInBanner(std::shared_ptr<StandInAdNetwork> network, std::string adUnitId,
                             BannerAdSize size, AdPosition position)
    : network_(network), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

StandInBanner::~StandInBanner() {
  if (GameObject* panel = panel_.get()) panel->engine().destroy(*panel);
}

void StandInBanner::loadAd() {
  auto network = network_.lock();
  if (destroyed_ || !network) return;
  network->answerLoad([self = weak_from_this()](bool filled) {
    auto banner = self.lock();
    // The banner may have been released or destroyed during the delay; neither event is sent then.
    if (!banner || banner->destroyed_) return;
    if (filled) {
      banner->loaded_ = true;
      // A new advertisement earns its own impression at the next show.
      banner->impressed_ = false;
      // The handler is copied before the call, so it can replace or clear the banner's events
      // while it runs.
      if (auto loaded = banner->events.loaded) loaded();
    } else if (auto failed = banner->events.failedToLoad) {
      failed("no fill");
    }
  });
}

void StandInBanner::show() {
  if (destroyed_) return;
  shown_ = true;
  // Taken at the moment of the call: a show before the load has answered displays nothing, and the
  // banner appears only when show is called again after it.
  displayed_ = loaded_;
  if (!displayed_) return;
  if (!panel_) buildPanel();
  if (GameObject* panel = panel_.get()) panel->setActive(true);
  if (!impressed_) {
    impressed_ = true;
    later(&Events::impression);
  }
}

void StandInBanner::hide() {
  shown_ = false;
  if (GameObject* panel = panel_.get()) panel->setActive(false);
}

void StandInBanner::destroy() {
  hide();
  // Besides refusing later loads and shows, the flag silences answers and events still waiting on
  // the host.
  destroyed_ = true;
  if (GameObject* panel = panel_.get()) panel->engine().destroy(*panel);
}

bool StandInBanner::visible() const { return !destroyed_ && shown_ && displayed_ && panel_; }

void StandInBanner::buildPanel() {
  auto network = network_.lock();
  if (!network) return;
  stand_in::StandInHost& host = network->bannerHost();
  ui::RectTransform& panel = stand_in::node(host.gameObject(), "Banner");
  const Vector2 anchor = anchorOf(position_);
  const float w = float(size_.getWidth()), h = float(size_.getHeight());
  // Using one point as both anchor and pivot sets the panel flush against its edge or corner, at
  // any screen size.
  panel.setAnchors(anchor, anchor);
  panel.setPivot(anchor);
  panel.setSizeDelta({w, h});
  stand_in::paint(panel, nullptr, ui::theme::kSurface);
  // A hairline on the sides that face the screen's content.
  for (int side = 0; side < 4; ++side) {
    // Sides 0 to 3 are left, right, bottom and top. BottomCenter, at (0.5, 0), skips only the
    // bottom and gets three lines; a corner gets two and Center all four.
    const bool vertical = side < 2;
    const float edge = float(side % 2);
    if (vertical ? anchor.x == edge : anchor.y == edge) continue;  // the screen's own edge
    ui::RectTransform& line = stand_in::node(panel.gameObject(), "Divider");
    line.setAnchors(vertical ? Vector2{edge, 0} : Vector2{0, edge},
                    vertical ? Vector2{edge, 1} : Vector2{1, edge});
    // With its pivot on the edge, the line's thickness of 1 lies inside the panel; the 0 in the
    // size means it spans the full side.
    line.setPivot({edge, edge});
    line.setSizeDelta(vertical ? Vector2{1, 0} : Vector2{0, 1});
    stand_in::paint(line, nullptr, ui::theme::kDivider).setRaycastTarget(false);
  }
  buildHouseAd(panel, *network, w, h, CreativeSize::Banner);
  // The panel belongs to the host's tree, so a strong reference here would keep the banner alive
  // and its destructor would never remove the panel.
  stand_in::pressable(panel, [self = weak_from_this()] {
    if (auto banner = self.lock()) banner->clicked();
  });
  panel_ = &panel.gameObject();
}

void StandInBanner::clicked() {
  // The click opens nothing: the player never leaves, so the return comes a frame later.
  if (auto click = events.clicked) click();
  if (auto left = events.leftApplication) left();
  later(&Events::returnedToApplication);
}

// Takes a pointer to the member rather than the handler, so the handler set when the timer fires
// is the one called. A banner destroyed in between stays silent.
void StandInBanner::later(AdEvent Events::*event) {
  auto network = network_.lock();
  if (!network) return;
  network->bannerHost().after(0, [self = weak_from_this(), event] {
    auto banner = self.lock();
    if (!banner || banner->destroyed_) return;
    if (auto call = banner->events.*event) call();
  });
}

}  // namespace engine::ads
