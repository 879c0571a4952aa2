#pragma once
// Interstitial and rewarded advertisements of the stand-in network, and their loader. Shown, one
// covers the whole screen with the house advertisement; an interstitial has its close control
// at once, a rewarded one counts down first and then earns its reward.
#include <memory>

#include "engine/ads/ad_network.hpp"
#include "engine/runtime/weak_ref.hpp"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace engine::ads {

class StandInAdNetwork;

class StandInFullScreenLoader : public FullScreenAdLoader,
                                public std::enable_shared_from_this<StandInFullScreenLoader> {
 public:
  StandInFullScreenLoader(std::shared_ptr<StandInAdNetwork> network, bool rewarded)
      : network_(network), rewarded_(rewarded) {}
  void loadAd(const std::string& adUnitId) override;

 private:
  std::weak_ptr<StandInAdNetwork> network_;
  bool rewarded_;
};

class StandInFullScreenAd : public FullScreenAd,
                            public std::enable_shared_from_this<StandInFullScreenAd> {
 public:
  StandInFullScreenAd(std::shared_ptr<StandInAdNetwork> network, bool rewarded)
      : network_(network), rewarded_(rewarded) {}
  ~StandInFullScreenAd() override;

  void show() override;
  void destroy() override;
  bool showing() const { return static_cast<bool>(panel_); }
  // The player's close control; a rewarded advertisement has it once the countdown is over.
  void close();

 private:
  void build(StandInAdNetwork& network);
  void countDown(int secondsLeft);

  std::weak_ptr<StandInAdNetwork> network_;
  bool rewarded_;
  bool shownOnce_ = false;
  bool destroyed_ = false;
  WeakRef<GameObject> panel_;
  WeakRef<GameObject> closeControl_;
  WeakRef<ui::Text> countdown_;
};

}  // namespace engine::ads
