#pragma once
// The ad network where none exists (the desktop, tests): it answers like the real one. A load
// answers `ads_delay_ms` of game time later (300 unless set), filled or with "no fill" as
// `ads_fill` says ("always", the default; "never"; or a fraction of loads from 0 to 1, drawn
// from a seeded generator). What it shows are our own house advertisements, drawn into the
// screen's UI on a canvas of their own: a banner is a panel of its size at its position, marked
// as an advertisement; an interstitial covers the screen until its close control is pressed; a
// rewarded one counts down before its reward. Clicking an advertisement reports the click and
// the player leaving the application and coming back, and leaves nothing.
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/ads/ad_network.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/storage/app_settings.hpp"

namespace engine::stand_in {
class StandInHost;
}

namespace engine::ads {

// What a house advertisement shows: a picture and a line of the string tables, with a call to
// action.
struct HouseAd {
  std::string picture;  // a JPEG or PNG file; none shows a plain panel
  std::string table;
  std::string lineEntry;
  std::string actionEntry;
};

class StandInAdNetwork : public AdNetwork, public std::enable_shared_from_this<StandInAdNetwork> {
 public:
  static constexpr Setting kFill{"ads_fill", "always"};
  static constexpr Setting kDelayMs{"ads_delay_ms", "300"};
  static constexpr float kRewardSeconds = 5.0f;
  // Over the screens and their dialogs; full-screen advertisements over the banners.
  static constexpr int kBannerSortingOrder = 90;
  static constexpr int kFullScreenSortingOrder = 150;

  explicit StandInAdNetwork(Engine& engine);

  void setHouseAd(HouseAd houseAd);
  const HouseAd& houseAd() const { return houseAd_; }
  // The house picture, decoded on first use; null without one (a failure is logged once).
  std::shared_ptr<Texture2D> housePicture();
  bool userConsent() const { return userConsent_; }

  // Runs `answer` on the main thread after the load delay, with whether the load is filled.
  void answerLoad(std::function<void(bool filled)> answer);
  stand_in::StandInHost& bannerHost();
  stand_in::StandInHost& fullScreenHost();
  Engine& engine() { return engine_; }

  BannerAdSize inlineBannerSize(int width, int height) override { return {width, height}; }
  int pixelsToDp(int pixels) override;
  std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, const BannerAdSize& size,
                                           AdPosition position) override;
  std::shared_ptr<FullScreenAdLoader> createInterstitialLoader() override;
  std::shared_ptr<FullScreenAdLoader> createRewardedLoader() override;
  void setUserConsent(bool consent) override { userConsent_ = consent; }

 private:
  bool drawFill();
  float delaySeconds() const;

  Engine& engine_;
  HouseAd houseAd_;
  std::shared_ptr<Texture2D> housePicture_;
  bool housePictureTried_ = false;
  bool userConsent_ = false;
  std::mt19937 random_{20260101};
};

}  // namespace engine::ads
