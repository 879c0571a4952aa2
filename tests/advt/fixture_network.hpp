/*
 * Connects the ad-aware test screen, the adapter and the engine's ad network so that a test can
 * act on one end and look at the other. The constructor installs the adapter before a test opens
 * its screen, so calls made by the screen and by the test reach the same object. Configs are then
 * built here, passed to the adapter, and carried forward by stepping frames of 50 ms.
 */
#pragma once
// The adapter over the engine's stand-in network, installed as the ads implementation, with a
// few helpers to drive it.
#include <memory>
#include <string>

#include "advt/advt.hpp"
#include "advt/advt_fixture.hpp"
#include "advt/yandex/advt_yandex_mobile.hpp"
#include "engine/ads/stand_in_ad_network.hpp"
#include "engine/ads/stand_in_banner.hpp"
#include "engine/ui/widgets/button.hpp"

namespace quorvel::testing {

class AdsNetworkTest : public AdvtTest {
 protected:
  AdsNetworkTest()
      : network(std::dynamic_pointer_cast<engine::ads::StandInAdNetwork>(
            engine::ads::AdNetwork::of(engine()))),
        adapter(std::make_shared<tavo::advt::yandex::mobile::AdvtYandexMobile>(network)) {
    tavo::advt::Advt::Set(adapter);
    driver.setFrameSeconds(0.05);
  }

  std::shared_ptr<tavo::advt::AdvtConfig> bannerConfig(AdsScreen& s, std::string id,
                                                       std::string size, int32_t gravity) {
    auto config = std::make_shared<tavo::advt::AdvtConfig>();
    config->id = std::move(id);
    config->screen = &s;
    config->sizeBanner = std::move(size);
    config->gravityBanner = gravity;
    return config;
  }
  std::shared_ptr<tavo::advt::AdvtConfig> interstitialConfig() {
    auto config = std::make_shared<tavo::advt::AdvtConfig>();
    config->id = "interstitial";
    return config;
  }
  // The config must already hold a banner view, since any_cast throws on an empty or different
  // value; a view of another kind gives null.
  static std::shared_ptr<engine::ads::StandInBanner> standInBanner(
      const tavo::advt::AdvtConfig& config) {
    return std::dynamic_pointer_cast<engine::ads::StandInBanner>(
        std::any_cast<std::shared_ptr<engine::ads::BannerView>>(config.banner));
  }
  // Rounds down and adds a frame, so at least the time asked for passes: 420 ms at 50 ms a frame
  // is 8 + 1 = 9 frames, or 450 ms.
  void stepMillis(int ms) { driver.step(int(ms / (driver.frameSeconds() * 1000.0)) + 1); }
  // The player presses the full-screen advertisement's close control.
  void clickClose() {
    for (auto* button : engine().findComponents<engine::ui::Button>())
      if (button->gameObject().name() == "ButtonClose") button->onClick.invoke();
    driver.step();
  }

  // Must stay declared before adapter, whose initializer uses it, because members are built in
  // declaration order.
  std::shared_ptr<engine::ads::StandInAdNetwork> network;
  std::shared_ptr<tavo::advt::yandex::mobile::AdvtYandexMobile> adapter;
};

}  // namespace quorvel::testing
