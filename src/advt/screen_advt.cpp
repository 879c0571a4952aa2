/*
 * Ties the ads access point to a screen's lifecycle and passes consent answers on to the installed
 * ads. On resume the base goes first; on pause and destroy the ads go first, while the base has
 * not yet been taken down. Delayed work goes through the screen's handler and holds the screen
 * weakly, so a pending task neither keeps it alive nor touches it once it is gone.
 */
#include "advt/screen_advt.hpp"

#include "advt/service_consent.hpp"

namespace tavo::advt {

using service::consent::ConsentState;
using service::consent::ServiceConsent;

void ScreenAdvt::onResume() {
  ScreenBase::onResume();
  Advt::OnResume();
}

void ScreenAdvt::onPause() {
  Advt::OnPause();
  ScreenBase::onPause();
}

void ScreenAdvt::onDestroy() {
  Advt::OnDestroy();
  ScreenBase::onDestroy();
}

void ScreenAdvt::ShowBannerFor(const std::string& id, const std::string& sizeBanner,
                               int32_t gravityBanner) {
  auto config = std::make_shared<AdvtConfig>();
  config->id = id;
  config->screen = this;
  config->sizeBanner = sizeBanner;
  config->gravityBanner = gravityBanner;
  getAdvt().ShowBanner(config);
}

void ScreenAdvt::ShowInterstitialLater(const std::string& id) {
  if (!mHandler) return;
  engine::WeakRef<ScreenAdvt> self = this;
  mHandler->postDelayed(
      [self, id] {
        // The interval is checked when the task fires, so an interstitial shown during the delay
        // still counts.
        if (!self || !Advt::IsInterstitialShowAfter(kInterstitialEveryMinutes)) return;
        auto config = std::make_shared<AdvtConfig>();
        config->id = id;
        getAdvt().ShowInterstitial(config);
      },
      kInterstitialDelayMillis);
}

void ScreenAdvt::ChangeBannerOrientation(const std::string& id, const std::string& sizeBanner,
                                         int32_t gravityBanner) {
  getAdvt().RemoveBanners();
  if (!mHandler) return;
  engine::WeakRef<ScreenAdvt> self = this;
  mHandler->postDelayed(
      [self, id, sizeBanner, gravityBanner] {
        ScreenAdvt* screen = self.get();
        if (!screen) return;
        screen->ShowBannerFor(id, sizeBanner, gravityBanner);
        // Comes after ShowBannerFor(), so that the newly registered banner is among those
        // appended.
        getAdvt().AppendBanners();
      },
      kBannerTurnDelayMillis);
}

void ScreenAdvt::ConsentAsk() {
  // The callback captures nothing of the screen and looks the ads up when it runs, so an answer
  // arriving after the screen has gone still reaches the implementation installed by then.
  ServiceConsent::Get().ConsentAsk(*this, [](ConsentState state) { getAdvt().SetConsent(state); });
}

void ScreenAdvt::ConsentEdit() {
  ServiceConsent::Get().ConsentEdit(*this, [](ConsentState state) { getAdvt().SetConsent(state); });
}

}  // namespace tavo::advt
