// The colouring view's target after fills: the repaint of only the filled region's box gives
// the same pixels as painting the whole page again; the preview, made from that target, shows
// what painting every region straight into a target of the preview's size shows.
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

  // A photo with a different colour in each of its pixels, so a region drawn out of place shows.
  void setPhoto() {
    engine::Image photo;
    photo.width = photo.height = 6;
    for (int i = 0; i < 36; ++i)
      photo.rgba.insert(photo.rgba.end(),
                        {uint8_t(i * 7), uint8_t(255 - i * 5), uint8_t(i * 3 + 40), 255});
    view->SetTextureSource(std::make_shared<engine::Texture2D>(photo));
  }

  // Every region painted in order straight into a multisampled target of `width` x `height`
  // over the picture's box in the world.
  engine::Image repaint(int width, int height) {
    auto target = std::make_shared<engine::RenderTarget>(width, height, 0, 4);
    const engine::Vector3 lo =
        view->transform().transformPoint({-view->widthInit / 2, -view->heightInit / 2, 0});
    const engine::Vector3 hi =
        view->transform().transformPoint({view->widthInit / 2, view->heightInit / 2, 0});
    engine::CommandList list;
    list.setRenderTarget(target);
    list.clearRenderTarget(false, true, engine::Color::clear());
    list.setProjectionMatrix(engine::Matrix4x4::ortho(lo.x, hi.x, lo.y, hi.y, -1000, 1000));
    for (const engine::GameObject* object : view->poligonObjects) {
      list.drawRenderer(*object->getComponent<engine::MeshRenderer>(),
                        engine::RenderState::overlay());
      list.drawRenderer(*object->child(0)->getComponent<engine::MeshRenderer>(),
                        engine::RenderState::overlay());
    }
    window->graphics().execute(list);
    return window->graphics().readBack(target)->pixels();
  }

  // The target as the partial repaints left it is the target painted again whole.
  void expectPartialRepaintsEqualTheWholePage() {
    const engine::Image partial = target();
    view->UpdateRenderRawImage();
    const engine::Image full = target();
    ASSERT_EQ(partial.width, full.width);
    size_t differing = 0;
    for (size_t i = 0; i < full.rgba.size(); ++i) differing += partial.rgba[i] != full.rgba[i];
    EXPECT_EQ(differing, 0u) << "bytes differing of " << full.rgba.size();
  }

  std::unique_ptr<engine::Window> window;
};

TEST_F(ViewRenderTest, RepaintingAFilledRegionsBoxEqualsRepaintingThePage) {
  ASSERT_TRUE(window) << "no headless GL context";
  setPhoto();
  build();
  view->SetColorCurrent(page->groups[0]->colorRgb);  // colour a highlighted: the hatch shows
  for (size_t region : {4, 0, 5}) page->groups[region]->Fill(false);  // one partial repaint each
  expectPartialRepaintsEqualTheWholePage();
  // The target shows something: the middle of region 4 holds the photo, not the clear colour.
  const engine::Image full = target();
  const uint8_t* middle = full.pixel(full.width / 2, full.height / 2);
  EXPECT_EQ(middle[3], 255);
}

// The whole page is painted a few hundred regions at a time; a checkerboard of 24 x 24 squares
// has 576 regions, each its own.
TEST_F(ViewRenderTest, APageOfManyRegionsPaintedInBatchesEqualsItsPartialRepaints) {
  ASSERT_TRUE(window) << "no headless GL context";
  std::vector<std::string> rows(24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) rows[size_t(y)] += (x + y) % 2 ? 'a' : 'b';
  setPhoto();
  build(rows);
  ASSERT_EQ(page->groups.size(), 576u);
  view->SetColorCurrent(page->groups[0]->colorRgb);
  for (size_t region : {300, 301, 575, 10}) page->groups[region]->Fill(false);
  expectPartialRepaintsEqualTheWholePage();
}

// Resampling the page's target blurs every edge and the highlight's hatching over a pixel or two:
// each region (a block of 2 x 2 picture pixels) keeps its mean colour, away from its border.
void expectRegionsAlike(const engine::Image& shown, const engine::Image& painted, float scale) {
  const int block = int(2 * scale), margin = 3;
  for (int by = 0; by < 3; ++by)
    for (int bx = 0; bx < 3; ++bx) {
      double shownSum[4] = {}, paintedSum[4] = {};
      for (int y = by * block + margin; y < (by + 1) * block - margin; ++y)
        for (int x = bx * block + margin; x < (bx + 1) * block - margin; ++x)
          for (int c = 0; c < 4; ++c) {
            shownSum[c] += shown.pixel(x, y)[c];
            paintedSum[c] += painted.pixel(x, y)[c];
          }
      const double pixels = double((block - 2 * margin) * (block - 2 * margin));
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(shownSum[c] / pixels, paintedSum[c] / pixels, 4)
            << "region at " << bx << ", " << by << ", channel " << c;
    }
}

TEST_F(ViewRenderTest, PreviewShowsThePageAsPaintingItAtThePreviewsSizeDoes) {
  ASSERT_TRUE(window) << "no headless GL context";
  setPhoto();
  build();
  view->SetColorCurrent(page->groups[0]->colorRgb);
  for (size_t region : {4, 0, 5}) page->groups[region]->Fill(false);
  const auto expectPreviews = [&] {
    for (const float scale : {20.0f, 7.5f}) {
      SCOPED_TRACE(scale);
      const std::shared_ptr<engine::Texture2D> preview = view->GetPreview(scale);
      ASSERT_TRUE(preview);
      const int side = int(6 * scale);
      ASSERT_EQ(preview->width(), side);
      ASSERT_EQ(preview->height(), side);
      expectRegionsAlike(preview->pixels(), repaint(side, side), scale);
    }
  };
  expectPreviews();
  // A lost context made again leaves the page's target empty: it is painted again first.
  ASSERT_TRUE(window->recreateContext());
  SCOPED_TRACE("on a new context");
  expectPreviews();
}

}  // namespace
