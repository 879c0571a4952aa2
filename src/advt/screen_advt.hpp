#pragma once
// The ad-aware screen base the game's screens derive from: banners follow the screen's
// lifecycle through the ads access point (shown while resumed, removed on pause, released when
// the screen goes). The show rules the screens share are here too:
//
//   void onResume() override {
//     ShowBannerFor(App::GetIdBanner(), App::GetSizeBanner(isLand), App::GetGravityBanner(isLand));
//     ScreenAdvt::onResume();                           // appends the banner
//     ShowInterstitialLater(App::GetIdInterstitial());  // the gallery only
//   }
//   void ChangeOrientation(bool isLand) {
//     ChangeBannerOrientation(App::GetIdBanner(), App::GetSizeBanner(isLand),
//     App::GetGravityBanner(isLand));
//   }
#include <cstdint>
#include <string>

#include "advt/advt.hpp"
#include "app/frame/screen_base.hpp"

namespace tavo::advt {

class ScreenAdvt : public base::app::ScreenBase {
 public:
  static constexpr int64_t kInterstitialDelayMillis = 3000;
  static constexpr int kInterstitialEveryMinutes = 3;
  static constexpr int64_t kBannerTurnDelayMillis = 500;

  static IAdvt& getAdvt() { return Advt::Get(); }

  // Registers (and loads) a banner of this screen: ShowBanner with a new configuration.
  void ShowBannerFor(const std::string& id, const std::string& sizeBanner, int32_t gravityBanner);
  // 3000 ms from now, if more than three minutes have passed since the last interstitial,
  // ShowInterstitial with `id`. Nothing when the screen is gone by then.
  void ShowInterstitialLater(const std::string& id);
  // The screen turned: RemoveBanners now; 500 ms later the banner for the new orientation
  // (ShowBannerFor, then AppendBanners), unless the screen is gone.
  void ChangeBannerOrientation(const std::string& id, const std::string& sizeBanner,
                               int32_t gravityBanner);

  // Asks the consent service and passes its answer to the ads (the gallery, when created).
  void ConsentAsk();
  // Opens the consent form again and passes the new answer on (the privacy entry).
  void ConsentEdit();

 protected:
  // The base's resume, then Advt::OnResume().
  void onResume() override;
  // Advt::OnPause(), then the base's pause.
  void onPause() override;
  // Advt::OnDestroy(), then the base's destroy.
  void onDestroy() override;
};

}  // namespace tavo::advt
