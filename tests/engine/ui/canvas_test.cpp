// Canvases: how big a unit is, where a Camera canvas sits, and bad settings.
#include <gtest/gtest.h>

#include "common/log_recorder.hpp"
#include "engine/ui/canvas_draw_list.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "engine/ui/widgets/button.hpp"

namespace quorvel::testing {
namespace {

using engine::ui::CanvasScaler;
using engine::ui::ScaleMode;

// Each row sets up a fresh scaler and checks one way of turning a screen into pixels per unit. The
// expected values fit a design of 900 x 1600: 720 / 900 and 1280 / 1600 both give 0.8, and a
// 720-pixel height against 1600 gives 0.45 unless the reference is turned, which makes it 720 /
// 900 again.
TEST(CanvasScalerTest, UnitsFollowTheReferenceTheScreenOrTheDensity) {
  struct Case {
    const char* name;
    ScaleMode mode;
    float match;
    bool follow;
    Vector2 pixels;
    float dpi;
    float scale;
  };
  // Halfway matching takes the geometric mean of the two ratios: 900 / 900 = 1 and 400 / 1600 =
  // 0.25 give sqrt(0.25) = 0.5, where a plain average would give 0.625. Physical size divides the
  // density by 160, so 320 dpi gives 2.
  const Case cases[] = {
      {"constant pixels", ScaleMode::ConstantPixelSize, 0, false, {720, 1280}, 96, 1},
      {"the design's width on a portrait window",
       ScaleMode::ScaleWithScreenSize,
       0,
       false,
       {720, 1280},
       96,
       0.8f},
      {"its height", ScaleMode::ScaleWithScreenSize, 1, false, {720, 1280}, 96, 0.8f},
      {"halfway, in log space", ScaleMode::ScaleWithScreenSize, 0.5f, false, {900, 400}, 96, 0.5f},
      {"landscape matching height, the reference turned",
       ScaleMode::ScaleWithScreenSize,
       1,
       true,
       {1280, 720},
       96,
       0.8f},
      {"landscape matching height, not turned",
       ScaleMode::ScaleWithScreenSize,
       1,
       false,
       {1280, 720},
       96,
       0.45f},
      {"a dp on a 320-dpi phone", ScaleMode::ConstantPhysicalSize, 0, false, {1080, 1920}, 320, 2},
      {"unknown density counts as 160",
       ScaleMode::ConstantPhysicalSize,
       0,
       false,
       {1080, 1920},
       0,
       1},
  };
  for (const Case& c : cases) {
    CanvasScaler scaler;
    scaler.mode = c.mode;
    scaler.matchWidthOrHeight = c.match;
    scaler.followOrientation = c.follow;
    EXPECT_NEAR(scaler.scaleFor(c.pixels, c.dpi), c.scale, 0.001f) << c.name;
  }
  // Recording starts after the table, so the count below holds only what the broken scaler logs.
  LogRecorder log;
  CanvasScaler broken;
  broken.scaleFactor = 0;
  // A factor of zero falls back to 1. The same scaler is asked twice because the single report is
  // remembered per object or longer, not per call.
  EXPECT_EQ(broken.scaleFor({100, 100}, 96), 1);
  EXPECT_EQ(broken.scaleFor({100, 100}, 96), 1);
  EXPECT_EQ(log.lines.size(), 1u);  // once, not every frame
}

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, ACameraCanvasFillsTheCamerasViewAndTakesItsPointer) {
  auto camera = std::make_shared<engine::Camera>();
  camera->position = {3, 2, -10};
  camera->orthographicSize = 6;  // 12 world units from the bottom to the top of 600 pixels
  canvas->mode = engine::ui::CanvasMode::Camera;
  canvas->camera = camera;
  // The zero size does not matter: stretching makes the page take the canvas's size, so its
  // corners are the canvas's corners.
  auto& page = element("ViewColoring", {0, 0});
  page.stretchToParent();
  page.gameObject().addComponent<engine::ui::Image>();
  update();
  const auto corners = page.worldCorners();
  EXPECT_NEAR(corners[0].x, 3 - 8, 0.001f);  // 800 x 600 pixels: 16 x 12 world units
  EXPECT_NEAR(corners[0].y, 2 - 6, 0.001f);
  EXPECT_NEAR(corners[2].x, 3 + 8, 0.001f);
  EXPECT_NEAR(corners[0].z, -10 + canvas->planeDistance, 0.001f);
  // Pixel 100 of 800 is 100 * 16 / 800 = 2 world units from the left edge at -5, so the hit lies
  // at x = -3.
  const auto hits = engine::ui::UiSystem::of(engine()).events().raycastAll({100, 100});
  // Stops the test here when nothing is hit, since the next line indexes the list.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].worldPosition.x, 3 - 8 + 2, 0.001f);  // 100 of 800 pixels across
}

TEST_F(CanvasTest, ATargetCanvasWithoutATargetDrawsNowhere) {
  canvas->mode = engine::ui::CanvasMode::Target;
  // The image gives the canvas something to draw, so an empty command list comes from the absent
  // target and not from an empty canvas.
  element("Panel", {10, 10}).gameObject().addComponent<engine::ui::Image>();
  update();
  EXPECT_TRUE(canvas->drawList().commands().commands().empty());
}

TEST_F(CanvasTest, AThrowingListenerLosesOnlyItsOwnWork) {
  LogRecorder log;
  int clicks = 0;
  for (const char* name : {"Bad", "Good"}) {
    auto& rect = element(name, {100, 100});
    rect.gameObject().addComponent<engine::ui::Image>();
    auto& button = rect.gameObject().addComponent<engine::ui::Button>();
    // Compared as std::string because == on two const char* compares addresses, not text.
    if (std::string(name) == "Bad")
      button.onClick.addListener([] { throw std::runtime_error("broken listener"); });
    else
      button.onClick.addListener([&clicks] { ++clicks; });
    // Both buttons get this second listener: Bad throws and then counts once, Good counts twice,
    // which makes the 3 expected at the end.
    button.onClick.addListener([&clicks] { ++clicks; });
  }
  // Two fingers in one frame, the bad button's first: its second listener and the good button's
  // two still run.
  canvas->gameObject()
      .findChild("Bad")
      ->getComponent<engine::ui::RectTransform>()
      ->setAnchoredPosition({-200, 0});
  driver.input().injectTouchDown(0, {200, 300});
  driver.input().injectTouchDown(1, {400, 300});
  driver.step();
  driver.input().injectTouchUp(0, {200, 300});
  // Both releases fall in one frame, so the exception from the first finger's click must not stop
  // the second finger's click.
  driver.input().injectTouchUp(1, {400, 300});
  driver.step();
  EXPECT_TRUE(log.contains("EXCEPTION: broken listener"));
  EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace quorvel::testing
