// The UI drawn on the GPU (llvmpipe, a 64 x 64 target): nested masks, fills, batches, a
// drawing's filtered edge, and what a new glyph uploads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/engine_fixture.hpp"
#include "engine/platform/png_file.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/text/text_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_draw_list.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/rect_mask.hpp"
#include "engine/ui/graphics/sprite_loader.hpp"
#include "engine/ui/graphics/text.hpp"
#include "engine/ui/ui_objects.hpp"
#include "engine/ui/ui_system.hpp"

namespace quorvel::testing {
namespace {

using engine::Color;
using engine::ui::Image;
using engine::ui::RectTransform;

class UiRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    target = std::make_shared<engine::RenderTarget>(64, 64, 0, 1);
    canvas = &engine::ui::createCanvas(driver.engine(), "Canvas");
    canvas->mode = engine::ui::CanvasMode::Target;
    canvas->target = target;
    canvas->clearColor = Color::black();
  }
  // A rectangle from (x0, y0) to (x1, y1) in the target's pixels.
  RectTransform& box(const std::string& name, engine::GameObject& parent, float x0, float y0,
                     float x1, float y1) {
    auto& rect = engine::ui::createUiObject(driver.engine(), name, &parent);
    rect.setAnchors({0, 0}, {0, 0});
    rect.setPivot({0, 0});
    const auto corner = parent.getComponent<RectTransform>()->worldCorners()[0];
    rect.setAnchoredPosition({x0 - corner.x, y0 - corner.y});
    rect.setSizeDelta({x1 - x0, y1 - y0});
    return rect;
  }
  Image& image(RectTransform& rect, Color color) {
    auto& i = rect.gameObject().addComponent<Image>();
    i.setColor(color);
    return i;
  }
  const engine::Image& draw() {
    engine::ui::UiSystem::of(driver.engine()).render(graphics());
    shown = graphics().readBack(target);
    return shown->pixels();
  }

  EngineDriver driver;
  std::shared_ptr<engine::RenderTarget> target;
  engine::ui::Canvas* canvas = nullptr;
  std::shared_ptr<engine::Texture2D> shown;
};

TEST_F(UiRenderTest, NestedMasksShowOnlyWhatLiesInsideBoth) {
  engine::GameObject& root = canvas->gameObject();
  auto& outer = box("Outer", root, 8, 8, 40, 56);  // a tall box
  outer.gameObject().addComponent<engine::ui::RectMask>();
  image(box("Band", outer.gameObject(), 0, 48, 64, 56), {0, 1, 0, 1});  // clipped to x 8..40
  auto& inner = box("Inner", outer.gameObject(), 24, 0, 64, 32);        // a wide box
  inner.gameObject().addComponent<engine::ui::RectMask>();
  image(box("Fill", inner.gameObject(), 0, 0, 64, 64),
        {1, 0, 0, 1});  // inside both: 24..40 x 8..32

  const engine::Image& p = draw();
  save(p, "ui_nested_masks.png");
  EXPECT_TRUE(pixelNear(p, 30, 20, {1, 0, 0, 1}));
  EXPECT_TRUE(pixelNear(p, 44, 20, Color::black()));  // inside the inner mask, outside the outer
  EXPECT_TRUE(pixelNear(p, 30, 36, Color::black()));  // inside the outer, above the inner
  EXPECT_TRUE(pixelNear(p, 20, 20, Color::black()));  // left of the inner
  EXPECT_TRUE(pixelNear(p, 20, 52, {0, 1, 0, 1}));
  EXPECT_TRUE(pixelNear(p, 4, 52, Color::black()));
  EXPECT_TRUE(pixelNear(p, 48, 52, Color::black()));
  // Two clips, two batches; nothing is batched again while nothing changes.
  EXPECT_EQ(canvas->drawList().batchCount(), 2);
  const auto rebuilds = canvas->drawList().rebuilds();
  draw();
  EXPECT_EQ(canvas->drawList().rebuilds(), rebuilds);
}

TEST_F(UiRenderTest, ARadialFillGrowsClockwiseFromTheTop) {
  auto& ring = image(box("Progress", canvas->gameObject(), 0, 0, 64, 64), {1, 1, 1, 1});
  ring.setType(Image::Type::Filled);
  ring.setFillMethod(Image::FillMethod::Radial360);
  ring.setFillOrigin(Image::FillOrigin::Top);
  // The points looked at lie 45°, 135°, 225° and 297° clockwise from the top.
  struct Case {
    float amount;
    bool upperRight, lowerRight, lowerLeft, upperLeft;
  };
  for (const Case& c : {Case{0.3f, true, false, false, false}, Case{0.65f, true, true, true, false},
                        Case{0.85f, true, true, true, true}, Case{0.0f, false, false, false, false},
                        Case{0.8f, true, true, true, false}}) {
    ring.setFillAmount(c.amount);
    const engine::Image& p = draw();
    const auto lit = [&](int x, int y) { return p.pixel(x, y)[0] > 128; };
    EXPECT_EQ(lit(48, 48), c.upperRight) << c.amount;
    EXPECT_EQ(lit(48, 16), c.lowerRight) << c.amount;
    EXPECT_EQ(lit(16, 16), c.lowerLeft) << c.amount;
    EXPECT_EQ(lit(16, 40), c.upperLeft) << c.amount;
  }
}

TEST_F(UiRenderTest, AnImageShowsItsSpriteAndCanKeepItsShape) {
  auto texture = std::make_shared<engine::Texture2D>(
      RenderTest::picture(2, 1, {255, 0, 0, 255, 0, 255, 0, 255}));
  texture->setFilterMode(engine::FilterMode::Point);
  auto& photo = image(box("RawImage", canvas->gameObject(), 0, 0, 64, 64), Color::white());
  photo.setSprite(engine::ui::Sprite::of(texture));
  photo.setPreserveAspect(true);  // 2 : 1 inside a square: 64 x 32, centred
  const engine::Image& p = draw();
  EXPECT_TRUE(pixelNear(p, 10, 32, {1, 0, 0, 1}));
  EXPECT_TRUE(pixelNear(p, 54, 32, {0, 1, 0, 1}));
  EXPECT_TRUE(pixelNear(p, 32, 8, Color::black()));
  EXPECT_TRUE(pixelNear(p, 32, 56, Color::black()));
}

TEST_F(UiRenderTest, ADrawingsEdgeKeepsItsColourWhenFilteredOnTheSheet) {
  // A white 4 x 4 drawing stretched over the whole target: bilinear sampling at its edge reaches
  // past the drawing on the sheet, where its own edge must be, not transparent black.
  const auto folder =
      std::filesystem::temp_directory_path() / ("quorvel_sheet_edges_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const engine::Image white{4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)};
  ASSERT_TRUE(engine::writePngFile(white, (folder / "block.png").string()));
  engine::ui::SpriteLoader loader(folder.string());
  auto& block = image(box("Block", canvas->gameObject(), 0, 0, 64, 64), Color::white());
  block.setSprite(loader.load("block", 1.0f));
  const engine::Image& p = draw();
  std::filesystem::remove_all(folder);
  save(p, "ui_sheet_edges.png");
  for (const auto& [x, y] : {std::pair{0, 32}, {63, 32}, {32, 0}, {32, 63}, {0, 0}, {63, 63}})
    EXPECT_TRUE(pixelNear(p, x, y, Color::white()));
}

TEST_F(UiRenderTest, ANewGlyphIsOneAtlasUpload) {
  auto& rect = box("TextTitle", canvas->gameObject(), 0, 0, 64, 64);
  auto& label = rect.gameObject().addComponent<engine::ui::Text>();
  label.setFontSize(14);
  label.setText("ab");
  draw();
  const auto& pages = engine::text::TextSystem::of(driver.engine()).atlas().pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0]->wholeUploads(), 1);
  const int regions = pages[0]->regionUploads();
  label.setText("abc");
  draw();
  EXPECT_EQ(pages[0]->wholeUploads(), 1);
  EXPECT_EQ(pages[0]->regionUploads(), regions + 1);
  label.setText("cab");  // no new glyph: nothing to upload
  draw();
  EXPECT_EQ(pages[0]->regionUploads(), regions + 1);
}

}  // namespace
}  // namespace quorvel::testing
