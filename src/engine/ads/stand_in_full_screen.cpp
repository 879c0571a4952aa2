/*
 * Loads and shows full-screen advertisements. A loader asks the network for an answer and hands a
 * filled one on as a new advertisement; showing that builds a panel under the network's
 * full-screen host, and a rewarded one then counts down on the same host. Network and panel are
 * held weakly and checked before use, as either can go first.
 */
#include "engine/ads/stand_in_full_screen.hpp"

#include <fmt/format.h>

#include "engine/ads/house_ad_view.hpp"
#include "engine/ads/stand_in_ad_network.hpp"
#include "engine/ads/stand_in_look.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/theme.hpp"

namespace engine::ads {

namespace theme = ui::theme;

void StandInFullScreenLoader::loadAd(const std::string&) {
  auto network = network_.lock();
  if (!network) return;
  // The loader stays alive until it has answered, as the SDK keeps it.
  network->answerLoad([self = shared_from_this(), network = network_](bool filled) {
    // A network that went away before the answer counts as a failure too, even if the answer was a
    // fill.
    auto n = network.lock();
    if (filled && n) {
      if (auto loaded = self->events.loaded)
        loaded(std::make_shared<StandInFullScreenAd>(n, self->rewarded_));
    } else if (auto failed = self->events.failedToLoad) {
      failed("no fill");
    }
  });
}

StandInFullScreenAd::~StandInFullScreenAd() {
  if (GameObject* panel = panel_.get()) panel->engine().destroy(*panel);
}

// Shown events and refusals both reach the listener in a later frame, never from inside this call.
// With the network gone there is no host to run the delay, so that refusal goes unreported.
void StandInFullScreenAd::show() {
  auto network = network_.lock();
  const char* refusal = destroyed_   ? "the advertisement was destroyed"
                        : shownOnce_ ? "the advertisement was already shown"
                        : !network   ? "the ad network is gone"
                                     : nullptr;
  if (refusal) {
    if (network)
      network->fullScreenHost().after(0, [self = weak_from_this(), message = std::string(refusal)] {
        if (auto ad = self.lock(); ad && ad->events.failedToShow) ad->events.failedToShow(message);
      });
    return;
  }
  // Never cleared again, so a second show is refused even after the player has closed the first.
  shownOnce_ = true;
  build(*network);
  network->fullScreenHost().after(0, [self = weak_from_this()] {
    auto ad = self.lock();
    if (!ad || ad->destroyed_) return;
    if (auto shown = ad->events.shown) shown();
    if (auto impression = ad->events.impression) impression();
  });
  // Must follow build: countDown returns at once while panel_ is unset.
  if (rewarded_) countDown(int(StandInAdNetwork::kRewardSeconds));
}

// Takes the panel away without a dismissed event; the flag also stops pending shown events and the
// countdown.
void StandInFullScreenAd::destroy() {
  destroyed_ = true;
  if (GameObject* panel = panel_.get()) panel->engine().destroy(*panel);
}

// A second call finds no panel and returns, so dismissed is reported once. panel_ is cleared
// before the event, so a handler already sees showing() as false.
void StandInFullScreenAd::close() {
  if (destroyed_ || !panel_) return;
  if (GameObject* panel = panel_.get()) panel->engine().destroy(*panel);
  panel_ = nullptr;
  if (auto dismissed = events.dismissed) dismissed();
}

void StandInFullScreenAd::build(StandInAdNetwork& network) {
  stand_in::StandInHost& host = network.fullScreenHost();
  ui::RectTransform& panel =
      stand_in::node(host.gameObject(), rewarded_ ? "Rewarded" : "Interstitial");
  panel.stretchToParent();
  stand_in::paint(panel, nullptr, theme::kSurface);
  const ScreenMetrics screen = network.engine().platform().screen();
  const float w = float(network.pixelsToDp(screen.width)),
              h = float(network.pixelsToDp(screen.height));
  buildHouseAd(panel, network, w, h, CreativeSize::FullScreen);
  // Held weakly: a strong capture would let the panel keep the advertisement alive, and its
  // destructor could not take the panel down.
  stand_in::pressable(panel, [self = weak_from_this()] {
    if (auto ad = self.lock(); ad && ad->events.clicked) ad->events.clicked();
  });

  ui::RectTransform& badge = stand_in::adBadge(panel.gameObject(), true);
  badge.setAnchors({0, 1}, {0, 1});
  badge.setPivot({0, 1});
  badge.setAnchoredPosition({16, -16});

  // Top right: the close control, and for a rewarded one the countdown until then.
  ui::RectTransform& close = stand_in::node(panel.gameObject(), "ButtonClose");
  close.setAnchors({1, 1}, {1, 1});
  close.setPivot({1, 1});
  close.setAnchoredPosition({-8, -8});
  close.setSizeDelta({48, 48});
  stand_in::paint(close, "circle", theme::kSurfaceMuted);
  stand_in::pressable(close, [self = weak_from_this()] {
    if (auto ad = self.lock()) ad->close();
  });
  ui::RectTransform& icon = stand_in::node(close.gameObject(), "Icon");
  icon.setSizeDelta({24, 24});
  stand_in::paint(icon, "icon_close", theme::kTextPrimary).setRaycastTarget(false);
  closeControl_ = &close.gameObject();
  if (rewarded_) {
    close.gameObject().setActive(false);
    ui::RectTransform& count = stand_in::node(panel.gameObject(), "TextCountdown");
    count.setAnchors({1, 1}, {1, 1});
    count.setPivot({1, 1});
    // The close control covers 8 to 56 units from the right edge, so the countdown ends at 64, 8
    // clear of it; both are centred 32 below the top.
    count.setAnchoredPosition({-64, -16});
    count.setSizeDelta({200, 32});
    countdown_ =
        &stand_in::label(count, "", 15, theme::kTextSecondary, ui::Alignment::MiddleRight, true);
  }
  panel_ = &panel.gameObject();
}

// Each step books the next on the host: from 3 it shows 3, 2 and 1 for a second each, and the call
// with 0 earns the reward. Every step checks again, so a closed or destroyed advertisement ends
// the chain unrewarded.
void StandInFullScreenAd::countDown(int secondsLeft) {
  auto network = network_.lock();
  if (!network || destroyed_ || !panel_) return;
  ui::Text* count = countdown_.get();
  if (secondsLeft > 0) {
    if (count)
      count->setText(fmt::format(fmt::runtime(stand_in::text(network->engine(), "ad_reward_in")),
                                 secondsLeft));
    network->fullScreenHost().after(1.0f, [self = weak_from_this(), secondsLeft] {
      if (auto ad = self.lock()) ad->countDown(secondsLeft - 1);
    });
    return;
  }
  if (count) count->setText(stand_in::text(network->engine(), "ad_reward_earned"));
  if (GameObject* close = closeControl_.get()) close->setActive(true);
  if (auto rewarded = events.rewarded) rewarded();
}

}  // namespace engine::ads
