// The rectangle watcher: the orientation in the first frame and on every turn, with the
// matching layout copied onto the panel; size changes.
#include "ui/rect_updater.hpp"

#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.hpp"

namespace quorvel::testing {
namespace {

using tavo::base::component::RectUpdater;

TEST_F(UiTest, RectUpdaterCopiesTheLayoutOfEachOrientationAndReportsChanges) {
  auto& land = element("RectLand", {0, 0});
  land.setAnchors({0, 0}, {0.5f, 1});
  land.setSizeDelta({-20, -20});
  auto& port = element("RectPort", {300, 200});
  land.gameObject().setActive(false);
  port.gameObject().setActive(false);
  auto& panel = element("Panel", {10, 10});
  auto& watcher = add<RectUpdater>(panel);
  watcher.rectLand = &land;
  watcher.rectPort = &port;
  watcher.eventChangeOrientation.addListener(
      [this](bool isLand) { trace.push_back(isLand ? "land" : "port"); });
  watcher.eventChangeRect.addListener([this](float w, float h) {
    trace.push_back(std::to_string(int(w)) + "x" + std::to_string(int(h)));
  });

  driver.step();  // 800 x 600: landscape, reported in the first frame
  EXPECT_EQ(trace, (std::vector<std::string>{"land", "380x580"}));
  driver.step();
  EXPECT_EQ(trace.size(), 2u);

  driver.platform().metrics.width = 600;
  driver.platform().metrics.height = 800;
  driver.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"land", "380x580", "port", "300x200"}));
  EXPECT_EQ(panel.anchorMin(), (Vector2{0.5f, 0.5f}));
}

}  // namespace
}  // namespace quorvel::testing
