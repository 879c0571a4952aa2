#pragma once
// The ads library's access point to the installed ads implementation (`IAdvt`), the interstitial
// interval and the records a request is made of. The default implementation shows nothing, and
// it stays until an ad network is installed; the screens' calls are silent meanwhile.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/frame/gravity.hpp"
#include "engine/runtime/routine_handle.hpp"
#include "engine/runtime/weak_ref.hpp"

namespace tavo::base::app {
class ScreenBase;
}

namespace tavo::service::consent {
enum class ConsentState;
}

namespace tavo::advt {

// The events of one advertisement; each starts as a shared no-op.
struct AdvtListener {
  using Event = std::function<void()>;
  static const Event& noOp();
  Event onLoad = noOp();
  Event onError = noOp();
  Event onShow = noOp();
  Event onClose = noOp();
  Event onComplete = noOp();
  Event onClick = noOp();
};

// Banner sizes as the ad network reads them: width and height, each "N%" or "Npx".
struct BannerSize {
  static constexpr const char* AUTO = "100%_90px";
  static constexpr const char* WIDE = "728px_90px";
  static constexpr const char* NARROW = "320px_50px";
  static constexpr const char* SQUARE = "300px_250px";
};

// One request for one advertisement.
struct AdvtConfig {
  std::string id;  // the ad-unit id; with an empty one nothing is shown
  std::shared_ptr<AdvtListener> listener;
  int32_t timeout = 0;
  std::string sizeBanner = BannerSize::AUTO;
  int32_t gravityBanner = base::support::Gravity::CENTER_HORIZONTAL | base::support::Gravity::TOP;
  int32_t rotateBanner = 0;
  engine::WeakRef<base::app::ScreenBase> screen;  // hosts the reload timer, takes the offset
  std::any banner;                                // the ad network's banner object
  int32_t width = 0;                              // dp, set by the implementation
  int32_t height = 0;
  bool isShow = false;  // between AppendBanners and RemoveBanners
  engine::RoutineHandle reloadTimer;
};

class IAdvt {
 public:
  virtual ~IAdvt() = default;
  virtual void Init(std::shared_ptr<AdvtListener> listener) = 0;
  virtual std::string GetConsentMessage() = 0;
  virtual void SetConsent(service::consent::ConsentState consent) = 0;
  virtual void ShowBanner(std::shared_ptr<AdvtConfig> config) = 0;
  virtual void AppendBanners() = 0;
  virtual void RemoveBanners() = 0;
  virtual void ShowInterstitial(std::shared_ptr<AdvtConfig> config) = 0;
  // Milliseconds since the Unix epoch of the last interstitial shown; 0 before the first.
  virtual int64_t GetTimeShowInterstitial() = 0;
  virtual void ShowRewarded(std::shared_ptr<AdvtConfig> config) = 0;
  virtual void Recycle() = 0;
};

// The access point, and the do-nothing implementation it starts with. The state belongs to the
// running engine, so a fresh engine starts with the default.
class Advt : public IAdvt {
 public:
  static constexpr const char* TAG = "Advt";

  // The hook every resume consults: by default it enables the banners.
  class AdvtCheckEnable {
   public:
    virtual ~AdvtCheckEnable() = default;
    virtual void Check(IAdvt& advt);
  };

  static IAdvt& Get();
  // None puts the default back.
  static void Set(std::shared_ptr<IAdvt> advt);
  static void setCheckEnable(std::shared_ptr<AdvtCheckEnable> advtCheckEnable);
  static bool IsEnableAdvt();
  // Stores the flag, then appends the banners (true) or removes them (false).
  static void SetEnableAdvt(bool enableAdvt);
  // More than `min` minutes (strictly) since the last interstitial.
  static bool IsInterstitialShowAfter(int min);
  static void OnResume();
  static void OnPause();
  static void OnDestroy();

  // The default: Init completes at once, everything else shows nothing.
  void Init(std::shared_ptr<AdvtListener> listener) override;
  std::string GetConsentMessage() override { return ""; }
  void SetConsent(service::consent::ConsentState) override {}
  void ShowBanner(std::shared_ptr<AdvtConfig>) override {}
  void AppendBanners() override {}
  void RemoveBanners() override {}
  void ShowInterstitial(std::shared_ptr<AdvtConfig>) override {}
  int64_t GetTimeShowInterstitial() override { return 0; }
  void ShowRewarded(std::shared_ptr<AdvtConfig>) override {}
  void Recycle() override {}
};

}  // namespace tavo::advt
