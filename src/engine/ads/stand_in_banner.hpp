#pragma once
// A banner of the stand-in network: a panel of its size at its position on the banners' canvas.
// It shows the advertisement it had loaded when it was last shown, so an advertisement that
// arrives while it is shown appears when it is shown again (as the real SDK's banner view does).
#include <memory>
#include <string>

#include "engine/ads/ad_network.hpp"
#include "engine/runtime/weak_ref.hpp"

namespace engine {
class GameObject;
}

namespace engine::ads {

class StandInAdNetwork;

class StandInBanner : public BannerView, public std::enable_shared_from_this<StandInBanner> {
 public:
  StandInBanner(std::shared_ptr<StandInAdNetwork> network, std::string adUnitId, BannerAdSize size,
                AdPosition position);
  ~StandInBanner() override;

  void loadAd() override;
  void show() override;
  void hide() override;
  void destroy() override;

  const std::string& adUnitId() const { return adUnitId_; }
  const BannerAdSize& size() const { return size_; }
  AdPosition position() const { return position_; }
  // An advertisement is on the screen.
  bool visible() const;
  bool destroyed() const { return destroyed_; }

 private:
  void buildPanel();
  void clicked();
  // Runs an event in a later frame, unless the banner is destroyed by then.
  void later(AdEvent Events::*event);

  std::weak_ptr<StandInAdNetwork> network_;
  std::string adUnitId_;
  BannerAdSize size_;
  AdPosition position_;
  bool loaded_ = false;     // an advertisement has arrived
  bool displayed_ = false;  // it was there when the banner was last shown
  bool shown_ = false;
  bool impressed_ = false;  // the impression of the current advertisement was counted
  bool destroyed_ = false;
  WeakRef<GameObject> panel_;
};

}  // namespace engine::ads
