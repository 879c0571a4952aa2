// The gallery on a driven headless engine with the adapter over the stand-in network, turned
// from portrait to landscape: the old banner goes at once and its room with it, the landscape
// banner comes half a second later and takes the left side.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "advt/advt.hpp"
#include "advt/yandex/advt_yandex_mobile.hpp"
#include "app/frame/layout_main.hpp"
#include "app/frame/screen_params.hpp"
#include "common/engine_fixture.hpp"
#include "engine/ads/stand_in_banner.hpp"
#include "io/fresh_app_folder.hpp"
#include "io/storage.hpp"
#include "screens/select/scene_select.hpp"
#include "screens/select/screen_select.hpp"

namespace {

using tavo::advt::yandex::mobile::AdvtYandexMobile;
using tavo::game::coloring::quorvel::screen::ScreenSelect;

class GalleryAdsTest : public quorvel::testing::EngineTest {
 protected:
  GalleryAdsTest() {
    setenv("QUORVEL_PHOTO_API_BASE", "http://127.0.0.1:9", 1);  // no service: nothing to wait on
    driver.setFrameSeconds(0.05);
    driver.platform().metrics.width = 720;
    driver.platform().metrics.height = 1280;
    tavo::base::io::Storage::resetInstance();
    tavo::base::io::Storage::Get().init({"preview"}, {"save"});
    tavo::base::app::ScreenParams::init(tavo::base::app::Orientation::HV);
    adapter = AdvtYandexMobile::Get();
    tavo::advt::Advt::Set(adapter);
    engine().registerScene(tavo::game::coloring::quorvel::screen::kSceneSelect,
                           tavo::game::coloring::quorvel::screen::buildSceneSelect);
  }
  ~GalleryAdsTest() override {
    unsetenv("QUORVEL_PHOTO_API_BASE");
    tavo::base::io::Storage::resetInstance();
  }
  engine::Engine& engine() { return driver.engine(); }
  void stepMillis(int ms) { driver.step(ms / 50); }
  std::shared_ptr<engine::ads::StandInBanner> standIn(const tavo::advt::AdvtConfig& config) {
    return std::dynamic_pointer_cast<engine::ads::StandInBanner>(
        std::any_cast<std::shared_ptr<engine::ads::BannerView>>(config.banner));
  }
  const tavo::base::component::LayoutMain& layout() {
    return *engine().activeScene().findComponents<tavo::base::component::LayoutMain>(true).front();
  }

  quorvel::testing::FreshAppFolder folder;
  std::shared_ptr<AdvtYandexMobile> adapter;
};

TEST_F(GalleryAdsTest, ATurnRemovesThePortraitBannerAtOnceAndShowsTheLandscapeOneHalfASecondLater) {
  engine().loadSceneAsync(tavo::game::coloring::quorvel::screen::kSceneSelect);
  stepMillis(1500);  // the first frame's orientation event re-shows the banner 500 ms later
  ASSERT_TRUE(ScreenSelect::shown(engine()));
  ASSERT_EQ(adapter->banners().size(), 1u);
  const auto portrait = adapter->banners().front();
  EXPECT_EQ(portrait->height, 120);
  EXPECT_TRUE(portrait->isShow);
  EXPECT_TRUE(standIn(*portrait)->visible());
  EXPECT_GT(layout().pixelsMax.y, 0.0f);

  driver.platform().metrics.width = 1280;
  driver.platform().metrics.height = 720;
  driver.step();
  EXPECT_TRUE(adapter->banners().empty());
  EXPECT_TRUE(standIn(*portrait)->destroyed());
  EXPECT_EQ(layout().pixelsMax.y, 0.0f);  // the top given back
  stepMillis(400);
  EXPECT_TRUE(adapter->banners().empty());
  stepMillis(200);
  ASSERT_EQ(adapter->banners().size(), 1u);
  const auto landscape = adapter->banners().front();
  EXPECT_EQ(landscape->width, 160);
  EXPECT_EQ(AdvtYandexMobile::PositionOf(landscape->gravityBanner),
            engine::ads::AdPosition::CenterLeft);
  EXPECT_TRUE(landscape->isShow);
  EXPECT_EQ(layout().pixelsMin.x, tavo::base::app::ScreenParams::P::getDenSize(160));
}

}  // namespace
