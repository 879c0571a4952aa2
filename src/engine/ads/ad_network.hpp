#pragma once
// The ad network's SDK as the game drives it: banners of a size at one of nine screen positions,
// interstitial and rewarded advertisements loaded by ad-unit id, their events, and the user's
// consent to personalisation. Every event arrives on the main thread, in a later frame than the
// call that caused it. On a phone the network's own SDK sits behind these interfaces; elsewhere
// the stand-in (stand_in_ad_network.hpp) behaves as it does and draws its advertisements into the
// screen's UI.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace engine::ads {

// A size in density-independent pixels.
class BannerAdSize {
 public:
  BannerAdSize(int width, int height) : width_(width), height_(height) {}
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }

 private:
  int width_;
  int height_;
};

// The banner positions as the SDK numbers them.
enum class AdPosition {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  CenterLeft = 3,
  Center = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

using AdEvent = std::function<void()>;
using AdFailure = std::function<void(const std::string& message)>;

class BannerView {
 public:
  struct Events {
    AdEvent loaded;
    AdFailure failedToLoad;
    AdEvent clicked;
    AdEvent leftApplication;
    AdEvent returnedToApplication;
    AdEvent impression;
  };

  virtual ~BannerView() = default;
  // Requests an advertisement (an empty ad request); loaded or failed to load follows. A banner
  // that is shown keeps showing what it showed until it is shown again.
  virtual void loadAd() = 0;
  // Show and hide can be repeated; destroy ends the banner: no more events.
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;

  Events events;
};

// An interstitial or rewarded advertisement: it covers the screen until the player closes it.
class FullScreenAd {
 public:
  struct Events {
    AdFailure failedToShow;
    AdEvent shown;
    AdEvent clicked;
    AdEvent impression;
    AdEvent dismissed;  // the player closed it
    AdEvent rewarded;   // rewarded advertisements only: the reward was earned
  };

  virtual ~FullScreenAd() = default;
  virtual void show() = 0;
  virtual void destroy() = 0;

  Events events;
};

class FullScreenAdLoader {
 public:
  struct Events {
    std::function<void(std::shared_ptr<FullScreenAd>)> loaded;
    AdFailure failedToLoad;
  };

  virtual ~FullScreenAdLoader() = default;
  // One of the two events follows each load.
  virtual void loadAd(const std::string& adUnitId) = 0;

  Events events;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // The network installed on the engine; the stand-in unless one was installed. Main thread.
  static std::shared_ptr<AdNetwork> of(Engine& engine);
  static void install(Engine& engine, std::shared_ptr<AdNetwork> network);

  virtual BannerAdSize inlineBannerSize(int width, int height) = 0;
  // A length in screen pixels as density-independent pixels.
  virtual int pixelsToDp(int pixels) = 0;
  virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId,
                                                   const BannerAdSize& size,
                                                   AdPosition position) = 0;
  virtual std::shared_ptr<FullScreenAdLoader> createInterstitialLoader() = 0;
  virtual std::shared_ptr<FullScreenAdLoader> createRewardedLoader() = 0;
  // Whether advertisements may be personalised.
  virtual void setUserConsent(bool consent) = 0;
};

}  // namespace engine::ads
