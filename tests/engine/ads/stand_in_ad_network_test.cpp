// The stand-in ad network answers like the real one: after its delay of game time, filled or
// not as the settings say, events in later frames; a banner shows what it had when last shown;
// full-screen advertisements show once.
#include "engine/ads/stand_in_ad_network.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/engine_fixture.hpp"
#include "common/log_recorder.hpp"
#include "engine/ads/stand_in_banner.hpp"
#include "engine/ads/stand_in_full_screen.hpp"
#include "engine/ui/widgets/button.hpp"

namespace quorvel::testing {
namespace {

using namespace engine::ads;

// Settings reach the network through environment variables. These belong to the whole process, so
// they would carry over into the next test if the destructor left them set.
class StandInAdNetworkTest : public EngineTest {
 protected:
  // The network is built before a test body sets a variable, and the tests still expect the
  // variable to count, so the settings have to be read after construction.
  StandInAdNetworkTest() : network(std::make_shared<StandInAdNetwork>(engine())) {}
  ~StandInAdNetworkTest() override {
    unsetenv("QUORVEL_ADS_FILL");
    unsetenv("QUORVEL_ADS_DELAY_MS");
  }
  // Loads `count` banners at once and tells how many were filled, after `frames`.
  int filledOf(int count, int frames = 30) {
    // A fill raises both counters and a refusal raises only answered. The callbacks refer to these
    // locals, so they are valid only until this method returns.
    int filled = 0, answered = 0;
    std::vector<std::shared_ptr<BannerView>> banners;
    for (int i = 0; i < count; ++i) {
      auto banner = network->createBanner("unit", {320, 50}, AdPosition::TopCenter);
      banner->events.loaded = [&] { ++filled, ++answered; };
      banner->events.failedToLoad = [&](const std::string& message) {
        EXPECT_EQ(message, "no fill");
        ++answered;
      };
      banner->loadAd();
      // Holds on to each banner while the frames run, since the loop's own pointer ends with its
      // iteration.
      banners.push_back(banner);
    }
    driver.step(frames);
    // A load still waiting after the given frames fails here, so a longer delay or shorter frames
    // need a larger count than the default 30.
    EXPECT_EQ(answered, count);
    return filled;
  }
  // Invokes onClick directly, without simulated input, on every button whose object has this name.
  // If none matches, nothing happens, and the caller notices only by the missing events.
  void press(const std::string& name) {
    for (auto* button : engine().findComponents<engine::ui::Button>())
      if (button->gameObject().name() == name) button->onClick.invoke();
  }

  std::shared_ptr<StandInAdNetwork> network;
  LogRecorder log;
};

TEST_F(StandInAdNetworkTest, ALoadAnswersAfterTheDelayOfGameTime) {
  setenv("QUORVEL_ADS_DELAY_MS", "500", 1);
  // With frames of 0.1 s, four frames make 0.4 s, short of the 500 ms delay, and six make 0.6 s,
  // past it. The fifth frame, which lands on the limit itself, is not checked.
  driver.setFrameSeconds(0.1);
  bool loaded = false;
  auto banner = network->createBanner("unit", {320, 50}, AdPosition::TopCenter);
  banner->events.loaded = [&] { loaded = true; };
  banner->loadAd();
  driver.step(4);
  EXPECT_FALSE(loaded);
  driver.step(2);
  EXPECT_TRUE(loaded);
}

TEST_F(StandInAdNetworkTest, TheFillSettingDecidesAndABadOneIsLoggedAndFills) {
  setenv("QUORVEL_ADS_FILL", "never", 1);
  EXPECT_EQ(filledOf(3), 0);
  setenv("QUORVEL_ADS_FILL", "0.5", 1);
  // A fill of 0.5 over 200 loads should give about 100. If the draws are independent the standard
  // deviation is about 7, so the bounds of 70 and 130 lie some four deviations away.
  const int half = filledOf(200);
  EXPECT_GT(half, 70);
  EXPECT_LT(half, 130);
  setenv("QUORVEL_ADS_FILL", "often", 1);
  EXPECT_EQ(filledOf(2), 2);
  EXPECT_TRUE(log.contains("ads_fill \"often\""));
  // The fill setting is still "often" here, so this load is filled by the same fallback. The
  // refused delay must still let it answer within 30 frames.
  setenv("QUORVEL_ADS_DELAY_MS", "-3", 1);
  EXPECT_EQ(filledOf(1), 1);
  EXPECT_TRUE(log.contains("ads_delay_ms \"-3\""));
}

TEST_F(StandInAdNetworkTest, ABannerShowsWhatItHadWhenLastShownAndCountsOneImpressionALoad) {
  auto banner = std::dynamic_pointer_cast<StandInBanner>(
      network->createBanner("unit", {320, 50}, AdPosition::BottomRight));
  int impressions = 0;
  banner->events.impression = [&] { ++impressions; };
  banner->show();
  banner->loadAd();
  driver.step(30);
  EXPECT_FALSE(banner->visible());  // loaded after it was shown
  // Loading alone does not change what is on screen. It takes a new show() to pick up the loaded
  // advertisement.
  banner->hide();
  banner->show();
  EXPECT_TRUE(banner->visible());
  // A second show() of the same load must not count again, and the frame after it gives an extra
  // impression time to arrive.
  banner->show();
  driver.step();
  EXPECT_EQ(impressions, 1);
  banner->destroy();
  EXPECT_FALSE(banner->visible());
  banner->loadAd();
  driver.step(30);
  EXPECT_EQ(impressions, 1);  // a destroyed banner tells nothing more
}

TEST_F(StandInAdNetworkTest, AClickReportsLeavingAndComingBackWithoutLeaving) {
  auto banner = network->createBanner("unit", {320, 50}, AdPosition::TopCenter);
  std::vector<std::string> events;
  banner->events.clicked = [&] { events.push_back("clicked"); };
  banner->events.leftApplication = [&] { events.push_back("left"); };
  banner->events.returnedToApplication = [&] { events.push_back("returned"); };
  banner->loadAd();
  driver.step(30);
  banner->show();
  // The button can be found because the banner was loaded first and then shown. Both events are
  // expected within the press itself, while the return needs one more frame.
  press("Banner");
  EXPECT_EQ(events, (std::vector<std::string>{"clicked", "left"}));
  driver.step();
  EXPECT_EQ(events, (std::vector<std::string>{"clicked", "left", "returned"}));
  EXPECT_TRUE(driver.platform().openedUrls.empty());
}

TEST_F(StandInAdNetworkTest, AFullScreenAdvertisementShowsOnceAndIsDismissedByItsClose) {
  auto loader = network->createInterstitialLoader();
  std::shared_ptr<FullScreenAd> ad;
  loader->events.loaded = [&](std::shared_ptr<FullScreenAd> loaded) { ad = loaded; };
  loader->loadAd("unit");
  loader.reset();  // the SDK keeps a loader until it has answered
  driver.step(30);
  // The checks below dereference the advertisement, so the test stops here if the load was not
  // filled.
  ASSERT_TRUE(ad);
  std::vector<std::string> events;
  ad->events.shown = [&] { events.push_back("shown"); };
  ad->events.dismissed = [&] { events.push_back("dismissed"); };
  // The refusal's message goes into the same list as the other events, so one comparison checks
  // both its text and its place in the order.
  ad->events.failedToShow = [&](const std::string& message) { events.push_back(message); };
  ad->show();
  ad->show();
  // Lets what both show() calls report arrive before the close button is pressed. The dismissal is
  // then expected without a further frame.
  driver.step();
  press("ButtonClose");
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "the advertisement was already shown",
                                              "dismissed"}));
}

}  // namespace
}  // namespace quorvel::testing
