#pragma once
// The ads implementation installed at start-up: it drives the ad network's SDK. Banners get the
// size and screen position their configuration asks for, are shown and hidden with the screens,
// reloaded every 20 s while shown, and move a sticky banner's screen content aside; interstitial
// and rewarded advertisements are loaded and shown on request, and the start of the last
// interstitial is remembered for the ads manager's interval. One per engine (Get()).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "advt/advt.hpp"
#include "advt/consent_user.hpp"
#include "engine/ads/ad_network.hpp"

namespace tavo::advt::yandex::mobile {

class AdvtYandexMobile : public IAdvt, public std::enable_shared_from_this<AdvtYandexMobile> {
 public:
  static constexpr const char* TAG = "AdvtYandexMobile";
  static constexpr int64_t kReloadMillis = 20000;

  explicit AdvtYandexMobile(std::shared_ptr<engine::ads::AdNetwork> network);
  // The running engine's adapter over its ad network, made on first use.
  static std::shared_ptr<AdvtYandexMobile> Get();

  void Init(std::shared_ptr<AdvtListener> listener) override;
  std::string GetConsentMessage() override;
  void SetConsent(service::consent::ConsentState consent) override;
  void ShowBanner(std::shared_ptr<AdvtConfig> config) override;
  void AppendBanners() override;
  void RemoveBanners() override;
  void ShowInterstitial(std::shared_ptr<AdvtConfig> config) override;
  int64_t GetTimeShowInterstitial() override { return timeShowInterstitial; }
  void ShowRewarded(std::shared_ptr<AdvtConfig> config) override;
  void Recycle() override;

  // The library's own consent dialog; no screen calls these.
  void ConsentAsk();
  void ConsentEdit();

  // Width x height in dp for a size text; `screenDp` the screen's size in dp.
  static std::pair<int, int> SizeOf(const std::string& sizeBanner, std::pair<int, int> screenDp);
  static engine::ads::AdPosition PositionOf(int32_t gravity);

  const std::vector<std::shared_ptr<AdvtConfig>>& banners() const { return configsBanners; }
  bool isInterstitialShown() const { return static_cast<bool>(interstitial); }
  // The last state passed to SetConsent, none before the first.
  std::optional<service::consent::ConsentState> consentState() const { return consentState_; }

 private:
  std::shared_ptr<ConsentUser> buildConsentUser();
  void showFullScreen(const std::shared_ptr<AdvtConfig>& config, bool rewarded);

  std::shared_ptr<engine::ads::AdNetwork> network_;
  std::shared_ptr<ConsentUser> consentUser;
  std::vector<std::shared_ptr<AdvtConfig>> configsBanners;
  int64_t timeShowInterstitial = 0;
  std::shared_ptr<engine::ads::FullScreenAd> interstitial;
  std::shared_ptr<engine::ads::FullScreenAd> rewarded;
  std::optional<service::consent::ConsentState> consentState_;
};

}  // namespace tavo::advt::yandex::mobile
