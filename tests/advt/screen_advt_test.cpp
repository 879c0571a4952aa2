// The show rules of the ad-aware screen on the stand-in network, the clock driven: a banner per
// resume, removed on pause; an interstitial 3 s after a resume once three minutes have passed;
// the banner of the new orientation half a second after a turn.
#include "advt/screen_advt.hpp"

#include <gtest/gtest.h>

#include "advt/fixture_network.hpp"
#include "engine/wall_clock.hpp"

namespace quorvel::testing {
namespace {

using tavo::advt::Advt;
using tavo::base::support::Gravity;

class ScreenAdvtTest : public AdsNetworkTest {
 protected:
  int interstitialsShown() const {
    int count = 0;
    for (const auto& line : log.lines)
      count += line.text.find("Interstitial OnAdShown") != std::string::npos;
    return count;
  }
};

TEST_F(ScreenAdvtTest, IsInterstitialShowAfterCountsStrictlyMoreThanTheMinutes) {
  openScreen(true);
  stepMillis(3500);
  const int64_t stamp = adapter->GetTimeShowInterstitial();
  ASSERT_GT(stamp, 0);
  engine::WallClock::setFixed(stamp + 3 * 60000);
  EXPECT_FALSE(Advt::IsInterstitialShowAfter(3));
  engine::WallClock::setFixed(stamp + 3 * 60000 + 1);
  EXPECT_TRUE(Advt::IsInterstitialShowAfter(3));
  engine::WallClock::setSource([this] { return driver.wallMillis(); });
}

TEST_F(ScreenAdvtTest, OneInterstitialForResumePauseResumeWithinThreeMinutesAndAnotherAfter) {
  openScreen(true);
  EXPECT_EQ(adapter->banners().size(), 1u);  // the resume's banner
  stepMillis(1000);
  engine().setFocus(false);
  driver.step();
  EXPECT_TRUE(adapter->banners().empty());  // paused: removed
  engine().setFocus(true);
  driver.step();
  EXPECT_EQ(adapter->banners().size(), 1u);
  stepMillis(5000);
  EXPECT_EQ(interstitialsShown(), 1);
  clickClose();

  // Three minutes later a resume brings the next one.
  stepMillis(3 * 60000);
  engine().setFocus(false);
  driver.step();
  engine().setFocus(true);
  driver.step();
  stepMillis(2500);
  EXPECT_EQ(interstitialsShown(), 1);  // not before 3 s
  stepMillis(1000);
  EXPECT_EQ(interstitialsShown(), 2);
}

TEST_F(ScreenAdvtTest, ATurnLeavesNoBannerOfTheOldSizeAndShowsTheNewOneHalfASecondLater) {
  AdsScreen& screen = openScreen(true);
  stepMillis(400);
  auto old = adapter->banners().front();
  ASSERT_TRUE(standInBanner(*old)->visible());

  screen.ChangeBannerOrientation("banner", "160px_100%",
                                 Gravity::LEFT | Gravity::CENTER_VERTICAL | Gravity::STIKY);
  EXPECT_TRUE(adapter->banners().empty());
  EXPECT_TRUE(standInBanner(*old)->destroyed());
  stepMillis(400);
  EXPECT_TRUE(adapter->banners().empty());
  stepMillis(200);
  ASSERT_EQ(adapter->banners().size(), 1u);
  const auto& turned = adapter->banners().front();
  EXPECT_EQ(turned->width, 160);
  EXPECT_TRUE(turned->isShow);
  driver.step();
  EXPECT_EQ(layout->offsetMax.y, 0.0f);  // the top room is given back
  EXPECT_GT(layout->offsetMin.x, 0.0f);  // and the left taken
}

TEST_F(ScreenAdvtTest, TheDefaultImplementationIsSilentAndStillCompletesInit) {
  Advt::Set(nullptr);
  bool completed = false;
  auto listener = std::make_shared<tavo::advt::AdvtListener>();
  listener->onComplete = [&] { completed = true; };
  Advt::Get().Init(listener);
  EXPECT_TRUE(completed);
  openScreen(true);
  stepMillis(4000);
  EXPECT_EQ(Advt::Get().GetTimeShowInterstitial(), 0);
  EXPECT_EQ(Advt::Get().GetConsentMessage(), "");
  EXPECT_TRUE(Advt::IsEnableAdvt());
}

}  // namespace
}  // namespace quorvel::testing
