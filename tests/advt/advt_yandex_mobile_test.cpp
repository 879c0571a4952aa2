// The ad-network adapter on the stand-in network: sizes and positions, banners shown, reloaded
// and removed with their offsets, interstitials and their time stamp, and the show rules of the
// ad-aware screen (the interstitial interval, the banner after a turn).
#include "advt/yandex/advt_yandex_mobile.hpp"

#include <gtest/gtest.h>

#include "advt/advt.hpp"
#include "advt/fixture_network.hpp"
#include "advt/service_consent.hpp"
#include "app/frame/gravity.hpp"
#include "engine/ads/stand_in_banner.hpp"

namespace quorvel::testing {
namespace {

using engine::ads::AdPosition;
using tavo::advt::AdvtConfig;
using tavo::advt::yandex::mobile::AdvtYandexMobile;
using tavo::base::support::Gravity;

// SizeOf takes the screen's size as an argument, so these cases need no engine. A percentage is
// resolved against the matching side: on 360 x 640, 100%_90px gives 360 x 90 and 160px_100% gives
// 160 x 640. An auto height counts as the whole height, and text without usable sizes falls back
// to 320 x 50.
TEST(AdvtYandexMobileSizeTest, SizeTextsGiveTheirDensityIndependentSize) {
  const std::pair<int, int> screen{360, 640};
  const struct {
    const char* text;
    std::pair<int, int> size;
  } cases[] = {
      {"100%_90px", {360, 90}},    {"728px_90px", {728, 90}},  {"320px_50px", {320, 50}},
      {"300px_250px", {300, 250}},  // the constant's own size, not 300 x 300
      {"100%_120px", {360, 120}},  {"160px_100%", {160, 640}}, {"50px_auto", {50, 640}},
      {"abc_def", {320, 50}},      {"80px_40px", {80, 40}},    {"nounderscore", {320, 50}},
  };
  for (const auto& c : cases) EXPECT_EQ(AdvtYandexMobile::SizeOf(c.text, screen), c.size) << c.text;
}

// CENTER_VERTICAL alone gives the same TopCenter as an empty gravity, while together with LEFT it
// gives CenterLeft and with CENTER_HORIZONTAL it gives Center. When both LEFT and RIGHT are set,
// LEFT wins.
TEST(AdvtYandexMobileSizeTest, GravityGivesThePositionByWholeFlags) {
  const struct {
    int32_t gravity;
    AdPosition position;
  } cases[] = {
      {Gravity::TOP | Gravity::CENTER_HORIZONTAL | Gravity::STIKY, AdPosition::TopCenter},
      {Gravity::LEFT | Gravity::CENTER_VERTICAL | Gravity::STIKY, AdPosition::CenterLeft},
      {Gravity::CENTER_VERTICAL, AdPosition::TopCenter},
      {Gravity::BOTTOM | Gravity::RIGHT, AdPosition::BottomRight},
      {Gravity::TOP | Gravity::LEFT | Gravity::RIGHT, AdPosition::TopLeft},
      {Gravity::CENTER_VERTICAL | Gravity::CENTER_HORIZONTAL, AdPosition::Center},
      {0, AdPosition::TopCenter},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AdvtYandexMobile::PositionOf(c.gravity), c.position) << c.gravity;
}

// Adds nothing to its base; the separate name gives these tests their own suite, and each test
// gets a fresh engine and adapter.
class AdvtYandexMobileTest : public AdsNetworkTest {};

// One config serves both calls, because the empty id is enough to stop either of them, even with a
// screen, a size and a gravity set.
TEST_F(AdvtYandexMobileTest, AnEmptyIdShowsAndRegistersNothing) {
  AdsScreen& screen = openScreen();
  auto config = bannerConfig(screen, "", "100%_120px", Gravity::TOP | Gravity::STIKY);
  adapter->ShowBanner(config);
  adapter->ShowInterstitial(config);
  EXPECT_TRUE(adapter->banners().empty());
  EXPECT_FALSE(log.contains("ShowBanner"));
}

TEST_F(AdvtYandexMobileTest, StickyBannersMoveTheContentByTheFirstRuleThatApplies) {
  AdsScreen& screen = openScreen();
  // The size texts are density-independent while the offsets are pixels, so the expected values
  // are scaled by dpi / 160. At 96 dpi the factor is 0.6, and a sticky banner 120 high at the top
  // moves the content by 72 px.
  const float den = float(tavo::base::app::ScreenParams::P::DEN()) / 160.0f;
  const struct {
    const char* size;
    int32_t gravity;
    float left, top;
  } cases[] = {
      {"360px_120px", Gravity::TOP | Gravity::CENTER_HORIZONTAL | Gravity::STIKY, 0, 120},
      {"160px_400px", Gravity::LEFT | Gravity::CENTER_VERTICAL | Gravity::STIKY, 160, 0},
      {"100px_300px", Gravity::TOP | Gravity::LEFT | Gravity::STIKY, 100, 0},  // taller: left
      {"300px_100px", Gravity::TOP | Gravity::LEFT | Gravity::STIKY, 0, 100},  // wider: top
      {"300px_100px", Gravity::TOP | Gravity::CENTER_HORIZONTAL, 0, 0},        // not sticky
  };
  // No frame runs between the cases, so the side that one case used has to be back at 0 by the
  // time the next banner is appended: the second case expects a top of 0 right after the first one
  // took 120.
  for (const auto& c : cases) {
    adapter->ShowBanner(bannerConfig(screen, "unit", c.size, c.gravity));
    adapter->AppendBanners();
    EXPECT_FLOAT_EQ(layout->offsetMin.x, c.left * den) << c.size;
    EXPECT_FLOAT_EQ(layout->offsetMax.y, c.top * den) << c.size;
    adapter->RemoveBanners();
  }
}

TEST_F(AdvtYandexMobileTest, RemoveBannersLeavesNoTimerNoOffsetAndNoBanner) {
  AdsScreen& screen = openScreen();
  adapter->ShowBanner(bannerConfig(screen, "unit", "100%_120px", Gravity::TOP | Gravity::STIKY));
  adapter->AppendBanners();
  // This copy of the list's entry outlasts RemoveBanners, which empties the list, so the timer,
  // the flag and the banner view can still be examined afterwards.
  auto config = adapter->banners().front();
  ASSERT_TRUE(config->reloadTimer);
  stepMillis(400);
  ASSERT_TRUE(standInBanner(*config)->visible());

  adapter->AppendBanners();  // appended again: still one timer, cleared below
  adapter->RemoveBanners();
  EXPECT_FALSE(config->reloadTimer);
  EXPECT_FALSE(config->isShow);
  EXPECT_TRUE(standInBanner(*config)->destroyed());
  EXPECT_TRUE(adapter->banners().empty());
  driver.step();  // the layout root takes its room back
  EXPECT_EQ(layout->offsetMax.y, 0.0f);
  EXPECT_EQ(layout->offsetMin.x, 0.0f);
  // No reload comes after the removal.
  log.lines.clear();
  // One whole interval plus a second: a timer left running would fire within it and still have
  // more than the 400 ms in which a banner loads above.
  stepMillis(int(AdvtYandexMobile::kReloadMillis) + 1000);
  EXPECT_FALSE(log.contains("Banner OnAdLoaded"));
  // The log was cleared after the first removal, so the line found below comes from this second
  // call: removing with an empty list is allowed and still logs.
  adapter->RemoveBanners();
  EXPECT_TRUE(log.contains("RemoveBanners"));
}

TEST_F(AdvtYandexMobileTest, ABannerThatLoadsWhileShownIsShownAgainAndReloadsEveryTwentySeconds) {
  AdsScreen& screen = openScreen();
  adapter->ShowBanner(bannerConfig(screen, "unit", "100%_120px", Gravity::TOP | Gravity::STIKY));
  adapter->AppendBanners();  // shown before anything has loaded: the space is empty
  auto config = adapter->banners().front();
  EXPECT_FALSE(standInBanner(*config)->visible());
  stepMillis(400);
  EXPECT_TRUE(log.contains("Banner OnAdLoaded Show()"));
  EXPECT_TRUE(standInBanner(*config)->visible());

  log.lines.clear();
  // AppendBanners sets the timer, so the 400 ms stepped above already count towards the interval
  // and leave the reload time to load. The logged width is density-independent: 1280 * 160 / 96 =
  // 2133.3, cut to 2133.
  stepMillis(int(AdvtYandexMobile::kReloadMillis));
  // The whole width: 1280 px at 96 dpi.
  EXPECT_TRUE(log.contains("Banner OnAdLoaded 2133x120"));
}

TEST_F(AdvtYandexMobileTest, AStickyBannerThatNeverLoadsStillTakesItsRoom) {
  ScopedSetting never("ADS_FILL", "never");
  AdsScreen& screen = openScreen();
  adapter->ShowBanner(bannerConfig(screen, "unit", "100%_120px", Gravity::TOP | Gravity::STIKY));
  // The room is taken when the banner is appended, not when it loads, so the failed load below
  // leaves the offset in place.
  adapter->AppendBanners();
  stepMillis(400);
  EXPECT_TRUE(log.contains("Banner OnAdFailedToLoad no fill"));
  EXPECT_GT(layout->offsetMax.y, 0.0f);
}

TEST_F(AdvtYandexMobileTest, AnInterstitialIsStampedWhenItStartsToShowAndAFailedOneLeavesTheStamp) {
  openScreen();
  {
    // The setting takes effect although the network already exists, so the frames in which the
    // load fails must run inside this block. Leaving the block unsets the variable, and the next
    // request is filled.
    ScopedSetting never("ADS_FILL", "never");
    adapter->ShowInterstitial(interstitialConfig());
    stepMillis(400);
  }
  EXPECT_TRUE(log.contains("Interstitial OnAdFailedToLoad no fill"));
  EXPECT_EQ(adapter->GetTimeShowInterstitial(), 0);

  adapter->ShowInterstitial(interstitialConfig());
  stepMillis(400);
  EXPECT_TRUE(adapter->isInterstitialShown());
  const int64_t stamp = adapter->GetTimeShowInterstitial();
  // The clock has moved on from kStartMillis while the advertisement loaded, so a real stamp lies
  // strictly above the start and no later than the present.
  EXPECT_GT(stamp, EngineDriver::kStartMillis);
  EXPECT_LE(stamp, driver.wallMillis());
  EXPECT_TRUE(log.contains("Interstitial OnAdShown"));
}

TEST_F(AdvtYandexMobileTest, ClosingAnInterstitialCompletesClosesAndFreesIt) {
  openScreen();
  std::vector<std::string> events;
  auto config = interstitialConfig();
  config->listener = std::make_shared<tavo::advt::AdvtListener>();
  config->listener->onComplete = [&] { events.push_back("complete"); };
  config->listener->onClose = [&] { events.push_back("close"); };
  adapter->ShowInterstitial(config);
  stepMillis(400);
  clickClose();
  // Comparing the whole list checks the order and also that each callback ran exactly once.
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "close"}));
  EXPECT_FALSE(adapter->isInterstitialShown());
}

TEST_F(AdvtYandexMobileTest, ARewardedAdvertisementEarnsItsRewardAfterTheCountdown) {
  openScreen();
  std::vector<std::string> events;
  auto config = interstitialConfig();
  config->listener = std::make_shared<tavo::advt::AdvtListener>();
  config->listener->onComplete = [&] { events.push_back("reward"); };
  config->listener->onClose = [&] { events.push_back("close"); };
  adapter->ShowRewarded(config);
  stepMillis(400);
  EXPECT_TRUE(log.contains("Rewarded onAdLoaded "));
  // The reward is still pending about 4 s after the load and has come by about 5.5 s, with the
  // advertisement still open. It therefore depends on the countdown and not on the close control,
  // which adds only the close event.
  stepMillis(4000);
  EXPECT_TRUE(events.empty());
  stepMillis(1500);
  EXPECT_EQ(events, std::vector<std::string>{"reward"});
  clickClose();
  EXPECT_EQ(events, (std::vector<std::string>{"reward", "close"}));
  EXPECT_EQ(adapter->GetTimeShowInterstitial(), 0);  // rewarded ones are not stamped
}

TEST_F(AdvtYandexMobileTest, ConsentIsPassedOnPersonalisedOnlyWhenAllowed) {
  using tavo::service::consent::ConsentState;
  // Only the first entry names std::pair: the list's element type is deduced from it, and the
  // other braces are converted to that type.
  for (auto [state, personalised] : {std::pair{ConsentState::AdsPersonalized, true},
                                     {ConsentState::AdsContextual, false},
                                     {ConsentState::No, false}}) {
    adapter->SetConsent(state);
    // The network hears a plain yes or no, so AdsContextual and No look the same to it; the
    // adapter's own consentState keeps them apart.
    EXPECT_EQ(network->userConsent(), personalised);
    EXPECT_EQ(adapter->consentState(), state);
  }
  EXPECT_TRUE(log.contains("SetConsent AdsPersonalized"));
}

}  // namespace
}  // namespace quorvel::testing
