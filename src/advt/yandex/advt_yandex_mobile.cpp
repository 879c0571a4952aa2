/*
 * Turns the app's banner and full-screen requests into calls on the ad network and passes the
 * network's events back to each configuration's listener. ShowBanner() works out size and
 * position, starts the load and puts the configuration into configsBanners; AppendBanners() then
 * shows what is in that list, and RemoveBanners() undoes this and empties it. The isShow flag
 * links the three with the callbacks, which may come at any point between them. Interstitial and
 * rewarded requests share showFullScreen(), with one slot for each kind.
 */
#include "advt/yandex/advt_yandex_mobile.hpp"

#include <fmt/format.h>

#include <charconv>

#include "advt/service_consent.hpp"
#include "app/frame/screen_base.hpp"
#include "app/frame/screen_params.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/wall_clock.hpp"
#include "parallel/ext_scene_component.hpp"
#include "support/locale/locale.hpp"
#include "support/loger.hpp"

namespace tavo::advt::yandex::mobile {

using base::app::Position;
using base::app::ScreenParams;
using base::support::Gravity;
using engine::ads::AdPosition;
using service::consent::ConsentState;

namespace {

void logD(const std::string& message) { base::log::Loger::get().d(AdvtYandexMobile::TAG, message); }

// True only when all bits of `flag` are set: 81 has LEFT (1), CENTER_VERTICAL (16) and STIKY (64),
// but not TOP, as 81 & 8 is 0.
bool has(int32_t flags, int32_t flag) { return (flags & flag) == flag; }

// "120px" gives 120. Any character left over gives none: "100%" stops at the '%', which lets
// SizeOf() treat it as a full side.
std::optional<int> parseInt(std::string text) {
  for (size_t at; (at = text.find("px")) != std::string::npos;) text.erase(at, 2);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An empty text or a number too large for an int sets `ec`, so both give none instead of a wrong
  // size.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

bool fillsScreen(const std::string& part) {
  return part.find("auto") != std::string::npos || part.find("100%") != std::string::npos;
}

// The side a sticky banner takes, by the first rule that applies; none when it takes none.
std::optional<Position> stickySide(const AdvtConfig& config) {
  // Shape counts as well as the flag: LEFT applies only to a banner narrower than tall, TOP only
  // to one wider than tall. Gravity 81 at 160 x 800 gives Left, gravity 74 at 400 x 120 gives Top,
  // and a square banner gives none.
  const int32_t g = config.gravityBanner;
  if (has(g, Gravity::LEFT) && config.width < config.height) return Position::Left;
  if (has(g, Gravity::RIGHT) && config.width < config.height) return Position::Right;
  if (has(g, Gravity::TOP) && config.height < config.width) return Position::Top;
  if (has(g, Gravity::BOTTOM) && config.height < config.width) return Position::Bottom;
  return std::nullopt;
}

// The banner's thickness as seen from its side: a 160 x 800 strip on the left moves the content by
// 160, a 400 x 120 one on top by 120.
float stickySize(const AdvtConfig& config, Position side) {
  return float(side == Position::Left || side == Position::Right ? config.width : config.height);
}

// The pointer form of any_cast gives null for an empty or differently typed value instead of
// throwing, so callers need only test the result.
std::shared_ptr<engine::ads::BannerView> bannerOf(const AdvtConfig& config) {
  const auto* banner = std::any_cast<std::shared_ptr<engine::ads::BannerView>>(&config.banner);
  return banner ? *banner : nullptr;
}

// `Event` is a pointer to one of the listener's callback members. A null listener or an unset
// callback is passed over, so callers need no checks.
template <auto Event>
void call(const std::shared_ptr<AdvtListener>& listener) {
  if (listener && listener.get()->*Event) (listener.get()->*Event)();
}

}  // namespace

AdvtYandexMobile::AdvtYandexMobile(std::shared_ptr<engine::ads::AdNetwork> network)
    : network_(std::move(network)) {}

// The adapter lives in the engine's services, not in a static, so another engine gets its own with
// its own network. It is made with make_shared because showFullScreen() relies on
// weak_from_this().
std::shared_ptr<AdvtYandexMobile> AdvtYandexMobile::Get() {
  struct Instance {
    explicit Instance(engine::Engine& engine)
        : adapter(std::make_shared<AdvtYandexMobile>(engine::ads::AdNetwork::of(engine))) {}
    std::shared_ptr<AdvtYandexMobile> adapter;
  };
  engine::Engine* engine = engine::Engine::current();
  if (!engine) throw std::logic_error("AdvtYandexMobile: no engine runs");
  return engine->services().get<Instance>().adapter;
}

// Nothing is set up here, so the listener hears of completion before Init() returns.
void AdvtYandexMobile::Init(std::shared_ptr<AdvtListener> listener) {
  if (listener && listener->onComplete) listener->onComplete();
}

std::string AdvtYandexMobile::GetConsentMessage() {
  return base::locale::Locale::getString("TableStringsAdvtYandexMobile", "consent_message");
}

// The network knows only yes or no: No and AdsContextual both send false, and consentState_ alone
// keeps them apart.
void AdvtYandexMobile::SetConsent(ConsentState consent) {
  logD(fmt::format("SetConsent {0}", service::consent::nameOf(consent)));
  consentState_ = consent;
  network_->setUserConsent(consent == ConsentState::AdsPersonalized);
}

// Named sizes are tried first, then "width_height", where a part is a number or a full side. On a
// 400 x 800 dp screen "160px_100%" gives {160, 800} and "100%_120px" gives {400, 120}. What fits
// no form becomes {320, 50}.
std::pair<int, int> AdvtYandexMobile::SizeOf(const std::string& sizeBanner,
                                             std::pair<int, int> screenDp) {
  const auto [screenWidth, screenHeight] = screenDp;
  if (sizeBanner == BannerSize::AUTO) return {screenWidth, 90};
  if (sizeBanner == BannerSize::WIDE) return {728, 90};
  if (sizeBanner == BannerSize::NARROW) return {320, 50};
  // 300 x 250, as the constant says (the network's medium rectangle).
  if (sizeBanner == BannerSize::SQUARE) return {300, 250};
  const size_t cut = sizeBanner.find('_');
  if (cut == std::string::npos) return {320, 50};
  const std::string widthPart = sizeBanner.substr(0, cut), heightPart = sizeBanner.substr(cut + 1);
  const auto width = parseInt(widthPart), height = parseInt(heightPart);
  if (width && height) return {*width, *height};
  // A full side needs a number for the other one: "100%_100%" has none and ends at {320, 50}.
  if (height && fillsScreen(widthPart)) return {screenWidth, *height};
  if (width && fillsScreen(heightPart)) return {*width, screenHeight};
  return {320, 50};
}

// The vertical flag picks the row and the horizontal one the place in it; where several are set,
// the first one tested wins. 81 has no TOP but CENTER_VERTICAL and LEFT, so CenterLeft; 74 has TOP
// and CENTER_HORIZONTAL, so TopCenter.
AdPosition AdvtYandexMobile::PositionOf(int32_t g) {
  const auto across = [g](AdPosition left, AdPosition centre, AdPosition right) {
    if (has(g, Gravity::LEFT)) return left;
    if (has(g, Gravity::CENTER_HORIZONTAL)) return centre;
    if (has(g, Gravity::RIGHT)) return right;
    return AdPosition::TopCenter;
  };
  if (has(g, Gravity::TOP))
    return across(AdPosition::TopLeft, AdPosition::TopCenter, AdPosition::TopRight);
  if (has(g, Gravity::CENTER_VERTICAL))
    return across(AdPosition::CenterLeft, AdPosition::Center, AdPosition::CenterRight);
  if (has(g, Gravity::BOTTOM))
    return across(AdPosition::BottomLeft, AdPosition::BottomCenter, AdPosition::BottomRight);
  return AdPosition::TopCenter;
}

// A null configuration or an empty id is ignored: nothing is made or stored.
void AdvtYandexMobile::ShowBanner(std::shared_ptr<AdvtConfig> config) {
  if (!config || config->id.empty()) return;
  // SizeOf() returns dp, so the screen's pixels are converted first; otherwise a full side would
  // come out in the wrong unit.
  const std::pair<int, int> screenDp{network_->pixelsToDp(ScreenParams::P::GetWidth()),
                                     network_->pixelsToDp(ScreenParams::P::GetHeight())};
  const auto [width, height] = SizeOf(config->sizeBanner, screenDp);
  const engine::ads::BannerAdSize size = network_->inlineBannerSize(width, height);
  // The network's size, not the requested one, is stored, because stickySide() and stickySize()
  // later take the content's offset from it.
  config->width = size.getWidth();
  config->height = size.getHeight();
  logD(fmt::format("ShowBanner  {0}x{1}", config->width, config->height));
  auto banner = network_->createBanner(config->id, size, PositionOf(config->gravityBanner));

  // The configuration owns the banner and the banner holds these callbacks, so a shared pointer
  // here would close a cycle and free neither. Once the configuration is gone, the events reach no
  // listener.
  std::weak_ptr<AdvtConfig> weak = config;
  banner->events.loaded = [weak] {
    auto c = weak.lock();
    if (!c) return;
    logD(fmt::format("Banner OnAdLoaded {0}x{1}", c->width, c->height));
    call<&AdvtListener::onLoad>(c->listener);
    // AppendBanners() sets isShow and RemoveBanners() clears it, so a load that ends between them
    // shows the banner here, while an earlier one leaves that to AppendBanners().
    if (c->isShow) {
      logD("Banner OnAdLoaded Show()");
      if (auto b = bannerOf(*c)) {
        b->hide();
        b->show();
      }
    }
  };
  banner->events.failedToLoad = [weak](const std::string& message) {
    logD("Banner OnAdFailedToLoad " + message);
    if (auto c = weak.lock()) call<&AdvtListener::onError>(c->listener);
  };
  banner->events.clicked = [weak] {
    logD("Banner OnAdClicked()");
    if (auto c = weak.lock()) call<&AdvtListener::onClick>(c->listener);
  };
  banner->events.impression = [weak] {
    logD("Banner OnImpression()");
    if (auto c = weak.lock()) call<&AdvtListener::onShow>(c->listener);
  };
  banner->events.leftApplication = [] { logD("Banner OnLeftApplication()"); };
  banner->events.returnedToApplication = [] { logD("Banner OnReturnedToApplication()"); };
  banner->loadAd();
  // From here on bannerOf() finds the banner. The list entry keeps configuration and banner alive,
  // as the callbacks hold only weak pointers.
  config->banner = banner;
  configsBanners.push_back(config);
}

void AdvtYandexMobile::AppendBanners() {
  logD("AppendBanners");
  for (const auto& config : configsBanners) {
    config->isShow = true;
    // Without a screen the banner is still shown, but it gets no reload timer and moves no
    // content.
    base::app::ScreenBase* screen = config->screen.get();
    if (screen) {
      // Appended twice (a turn's banner arriving after a resume), one timer still: the earlier
      // one would reload for ever, out of RemoveBanners' reach.
      if (config->reloadTimer) base::ExtSceneComponent::ClearInterval(*screen, config->reloadTimer);
      // The timer must not keep a removed configuration alive; a late tick finds it gone or isShow
      // false and loads nothing.
      std::weak_ptr<AdvtConfig> weak = config;
      config->reloadTimer = base::ExtSceneComponent::StartInterval(
          *screen,
          [weak] {
            auto c = weak.lock();
            if (!c || !c->isShow) return;
            if (auto b = bannerOf(*c)) b->loadAd();
          },
          kReloadMillis);
    }
    if (auto banner = bannerOf(*config)) banner->show();
    if (has(config->gravityBanner, Gravity::STIKY) && screen)
      if (auto side = stickySide(*config)) screen->SetOffset(*side, stickySize(*config, *side));
  }
}

void AdvtYandexMobile::RemoveBanners() {
  logD("RemoveBanners");
  for (const auto& config : configsBanners) {
    // Cleared before anything else, so that a load ending during the removal does not show the
    // banner again.
    config->isShow = false;
    base::app::ScreenBase* screen = config->screen.get();
    if (screen && config->reloadTimer)
      base::ExtSceneComponent::ClearInterval(*screen, config->reloadTimer);
    // Forgetting the handle keeps a later AppendBanners() of the same configuration from clearing
    // a timer that is already gone.
    config->reloadTimer = {};
    if (auto banner = bannerOf(*config)) {
      banner->hide();
      banner->destroy();
    }
    // The side is worked out again from the stored gravity and size, so these must not change
    // between AppendBanners() and here, or the offset of another side would be reset.
    if (has(config->gravityBanner, Gravity::STIKY) && screen)
      if (auto side = stickySide(*config)) screen->SetOffset(*side, 0);
  }
  configsBanners.clear();
}

void AdvtYandexMobile::Recycle() {
  logD("recycle");
  for (const auto& config : configsBanners)
    if (auto banner = bannerOf(*config)) banner->destroy();
}

void AdvtYandexMobile::ShowInterstitial(std::shared_ptr<AdvtConfig> config) {
  showFullScreen(config, false);
}

void AdvtYandexMobile::ShowRewarded(std::shared_ptr<AdvtConfig> config) {
  showFullScreen(config, true);
}

// Loads one advertisement and shows it as soon as it arrives; the slot of its kind holds it until
// it is dismissed. The callbacks share ownership of the listener, so it hears the events even if
// the configuration is gone by then.
void AdvtYandexMobile::showFullScreen(const std::shared_ptr<AdvtConfig>& config, bool isRewarded) {
  if (!config || config->id.empty()) return;
  auto loader =
      isRewarded ? network_->createRewardedLoader() : network_->createInterstitialLoader();
  const std::string kind = isRewarded ? "Rewarded" : "Interstitial";
  std::shared_ptr<AdvtListener> listener = config->listener;
  // This needs an adapter owned by a shared_ptr; otherwise the pointer is empty and the loaded
  // callback returns without showing anything.
  std::weak_ptr<AdvtYandexMobile> weakSelf = weak_from_this();
  loader->events.failedToLoad = [listener, isRewarded](const std::string& message) {
    logD(isRewarded ? "Rewarded onAdFailedToLoad: " + message
                    : "Interstitial OnAdFailedToLoad " + message);
    call<&AdvtListener::onError>(listener);
  };
  loader->events.loaded = [weakSelf, kind, listener,
                           isRewarded](std::shared_ptr<engine::ads::FullScreenAd> ad) {
    auto self = weakSelf.lock();
    if (!self) return;
    logD(isRewarded ? "Rewarded onAdLoaded " : "Interstitial OnAdLoaded");
    call<&AdvtListener::onLoad>(listener);
    (isRewarded ? self->rewarded : self->interstitial) = ad;
    // The advertisement holds its own callbacks, so a shared pointer to it in the dismissed one
    // would keep it alive for ever.
    std::weak_ptr<engine::ads::FullScreenAd> weakAd = ad;
    ad->events.failedToShow = [kind, listener](const std::string&) {
      logD(kind + " OnAdFailedToShow");
      call<&AdvtListener::onError>(listener);
    };
    ad->events.shown = [kind, listener] {
      logD(kind + " OnAdShown");
      call<&AdvtListener::onShow>(listener);
    };
    ad->events.clicked = [kind, listener] {
      logD(kind + " OnAdClicked");
      call<&AdvtListener::onClick>(listener);
    };
    ad->events.impression = [kind] { logD(kind + " OnAdImpression"); };
    ad->events.rewarded = [listener] {
      logD("Rewarded onRewarded");
      call<&AdvtListener::onComplete>(listener);
    };
    ad->events.dismissed = [weakSelf, kind, listener, isRewarded, weakAd] {
      logD(kind + " OnAdDismissed");
      // A rewarded advertisement reports onComplete from its rewarded event, so closing it without
      // a reward gives only onClose. An interstitial completes by being closed, with onComplete
      // before onClose.
      if (!isRewarded) call<&AdvtListener::onComplete>(listener);
      call<&AdvtListener::onClose>(listener);
      auto self = weakSelf.lock();
      if (!self) return;
      std::shared_ptr<engine::ads::FullScreenAd>& slot =
          isRewarded ? self->rewarded : self->interstitial;
      // Another advertisement of this kind may have taken the slot meanwhile; comparing the
      // pointers leaves the newer one in place. `shown` keeps this one alive while the slot lets
      // go of it.
      if (auto shown = weakAd.lock(); shown && slot == shown) {
        shown->destroy();
        slot.reset();
      }
    };
    // Wall-clock milliseconds, taken just before showing; a rewarded advertisement leaves the
    // value alone, so it does not count towards the interval between interstitials.
    if (!isRewarded) self->timeShowInterstitial = engine::WallClock::nowMillis();
    ad->show();
  };
  loader->loadAd(config->id);
}

// The same ConsentUser serves ask() and edit() while its dialog exists; after that a new one is
// built, with the message and policy setting read again.
std::shared_ptr<ConsentUser> AdvtYandexMobile::buildConsentUser() {
  if (!consentUser || !consentUser->dialog) {  // an answered dialog is gone
    // Held weakly, so the dialog's listener does not prolong the network's life. The answer goes
    // straight to the network, and consentState_ keeps what SetConsent() last stored.
    std::weak_ptr<engine::ads::AdNetwork> network = network_;
    consentUser = std::make_shared<ConsentUser>();
    consentUser->setMessage(GetConsentMessage())
        .setUrlPolicy(engine::AppSettings::get(ConsentUser::kPrivacyPolicyUrl))
        .setOnConsentListener([network](bool consent) {
          if (auto n = network.lock()) n->setUserConsent(consent);
        })
        .create();
  }
  return consentUser;
}

void AdvtYandexMobile::ConsentAsk() { buildConsentUser()->ask(); }

void AdvtYandexMobile::ConsentEdit() { buildConsentUser()->edit(); }

}  // namespace tavo::advt::yandex::mobile
