// The colouring view's target after fills: the repaint of only the filled region's box gives
// the same pixels as painting the whole page again.
#include <gtest/gtest.h>

#include "canvas/view_fixture.hpp"
#include "engine/platform/window.hpp"

namespace {

class ViewRenderTest : public quorvel::testing::ViewTest {
 protected:
  ViewRenderTest()
      : window(engine::Window::open(
            {.title = "view test", .width = 64, .height = 64, .headless = true})) {}

  engine::Image target() { return window->graphics().readBack(view->renderTexture)->pixels(); }

  std::unique_ptr<engine::Window> window;
};

TEST_F(ViewRenderTest, RepaintingAFilledRegionsBoxEqualsRepaintingThePage) {
  ASSERT_TRUE(window) << "no headless GL context";
  // A photo with a different colour in each of its pixels, so a region drawn out of place shows.
  engine::Image photo;
  photo.width = photo.height = 6;
  for (int i = 0; i < 36; ++i)
    photo.rgba.insert(photo.rgba.end(),
                      {uint8_t(i * 7), uint8_t(255 - i * 5), uint8_t(i * 3 + 40), 255});
  view->SetTextureSource(std::make_shared<engine::Texture2D>(photo));
  build();
  view->SetColorCurrent(page->groups[0]->colorRgb);  // colour a highlighted: the hatch shows
  for (size_t region : {4, 0, 5}) page->groups[region]->Fill(false);  // one partial repaint each
  const engine::Image partial = target();
  view->UpdateRenderRawImage();
  const engine::Image full = target();
  ASSERT_EQ(partial.width, full.width);
  size_t differing = 0;
  for (size_t i = 0; i < full.rgba.size(); ++i) differing += partial.rgba[i] != full.rgba[i];
  EXPECT_EQ(differing, 0u) << "bytes differing of " << full.rgba.size();
  // The target shows something: the middle of region 4 holds the photo, not the clear colour.
  const uint8_t* middle = full.pixel(full.width / 2, full.height / 2);
  EXPECT_EQ(middle[3], 255);
}

}  // namespace
