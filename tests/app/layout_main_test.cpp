// A layout root on a camera canvas, whose world units are not pixels: each side's room is
// converted once, however many sides are set, and a side set to 0 is given back alone.
#include "app/frame/layout_main.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "app/frame/screen_params.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace {

using tavo::base::app::Position;
using tavo::base::component::LayoutMain;

class LayoutMainTest : public quorvel::testing::UiTest {
 protected:
  LayoutMainTest() {
    driver.platform().metrics.dpi = 320;  // 1 dp is 2 pixels
    tavo::base::app::ScreenParams::init(tavo::base::app::Orientation::H);
    camera->setPixelSize(800, 600);
    camera->orthographicSize = 6;  // 600 pixels are 12 world units
    canvas->mode = engine::ui::CanvasMode::Camera;
    canvas->camera = camera;
    root = &element("LayoutMain", {0, 0});
    root->stretchToParent();
    layout = &add<LayoutMain>(*root);
  }
  engine::ui::Rect placed() {
    driver.step();
    update();
    return quorvel::testing::placedRect(*root);
  }

  std::shared_ptr<engine::Camera> camera = std::make_shared<engine::Camera>();
  engine::ui::RectTransform* root = nullptr;
  LayoutMain* layout = nullptr;
};

TEST_F(LayoutMainTest, EachSideIsConvertedOnceAndGivenBackAlone) {
  layout->SetOffset(Position::Left, 50);  // 100 pixels, 2 world units
  layout->SetOffset(Position::Bottom, 25);
  layout->SetOffset(Position::Top, 30);
  EXPECT_NEAR(layout->offsetMin.x, 2.0f, 1e-4f);  // not converted again by the bottom's call
  EXPECT_NEAR(layout->offsetMin.y, 1.0f, 1e-4f);
  EXPECT_NEAR(layout->offsetMax.y, 1.2f, 1e-4f);
  EXPECT_EQ(layout->pixelsMin, (engine::Vector2{100, 50}));
  EXPECT_TRUE(quorvel::testing::rectNear(placed(), {-300, -250, 700, 490}));

  layout->SetOffset(Position::Left, 0);
  EXPECT_EQ(layout->pixelsMin, (engine::Vector2{0, 50}));
  EXPECT_TRUE(quorvel::testing::rectNear(placed(), {-400, -250, 800, 490}));
  layout->SetOffset(Position::Top, 0);
  layout->SetOffset(Position::Bottom, 0);
  EXPECT_TRUE(quorvel::testing::rectNear(placed(), {-400, -300, 800, 600}));
}

}  // namespace
