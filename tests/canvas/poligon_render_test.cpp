// The three looks of a region on screen: unfilled white, highlighted with the tiled pattern,
// filled with the photo, each with its dark band.
#include <gtest/gtest.h>

#include "canvas/poligon_fixture.hpp"
#include "engine/render/render_fixture.hpp"

namespace {

using quorvel::testing::ColoringPoligon;
using quorvel::testing::outlinedPage;
using quorvel::testing::pixelNear;

class PoligonRenderTest : public quorvel::testing::RenderTest {};

TEST_F(PoligonRenderTest, UnfilledHighlightedAndFilledRegionsWithTheirBands) {
  quorvel::testing::EngineDriver driver;
  engine::Engine& engine = driver.engine();
  // The highlight: a 2 x 2 checker, one repeat per 4 picture pixels; the photo: plain red.
  auto checker = std::make_shared<engine::Texture2D>(
      picture(2, 2, {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255}));
  checker->setFilterMode(engine::FilterMode::Point);
  auto photo = std::make_shared<engine::Texture2D>(picture(1, 1, {255, 0, 0, 255}));
  tavo::game::coloring::quorvel::PoligonAssets assets{
      plain(engine::Color::white()), plain(engine::Color::white()), textured(checker),
      textured(photo), std::nullopt};
  engine::GameObject& view = engine.createObject("View");
  engine::GameObject& regionTemplate =
      tavo::game::coloring::quorvel::createPoligonTemplate(engine, "Poligon", assets, &view);

  auto page = outlinedPage({"aaaabbbbcccc", "aaaabbbbcccc", "aaaabbbbcccc", "aaaabbbbcccc"});
  ASSERT_EQ(page->groups.size(), 3u);
  std::vector<ColoringPoligon*> polygons;
  for (size_t i = 0; i < 3; ++i) {
    engine::GameObject& object = engine.instantiate(regionTemplate, &view);
    object.transform().setLocalScale({1, 1, 0});
    auto& p = *object.getComponent<ColoringPoligon>();
    p.SetSizeColoring({12, 4});
    p.SetGroup(page->groups[i]);
    const auto curves = quorvel::testing::centredCurves(*page, *page->groups[i]);
    p.SetPointsCurve(curves.points, curves.onEdge, 2);
    p.SetBorder(0.02f);
    polygons.push_back(&p);
  }
  polygons[1]->SetSelect(true);
  polygons[2]->Fill();

  // 4 target pixels a picture pixel.
  auto target = std::make_shared<engine::RenderTarget>(48, 16, 32, 4);
  engine::CommandList list;
  list.setRenderTarget(target);
  list.clearRenderTarget(true, true, engine::Color::clear());
  list.setProjectionMatrix(engine::Matrix4x4::ortho(-6, 6, -2, 2, -1, 1));
  for (ColoringPoligon* p : polygons) {
    list.drawRenderer(*p->meshRenderer.get());
    list.drawRenderer(*p->goBorder->getComponent<engine::MeshRenderer>());
  }
  graphics().execute(list);
  const engine::Image shot = graphics().readBack(target)->pixels();
  save(shot, "poligon_looks.png");

  EXPECT_TRUE(pixelNear(shot, 8, 8, engine::Color::white())) << "unfilled";
  // Highlighted: the checker's 2 x 2 picture pixels, black and white in turn.
  EXPECT_TRUE(pixelNear(shot, 17, 1, engine::Color::black()));
  EXPECT_TRUE(pixelNear(shot, 25, 1, engine::Color::white()));
  EXPECT_TRUE(pixelNear(shot, 25, 9, engine::Color::black()));
  EXPECT_TRUE(pixelNear(shot, 40, 8, {1, 0, 0, 1})) << "filled: the photo";
  // The band lies inside each region along its outline: darker than the region's own look.
  EXPECT_LT(shot.pixel(15, 8)[0], 200) << "unfilled band: opaque black, 0.2 picture pixels wide";
  EXPECT_LT(shot.pixel(32, 8)[0], 200) << "filled band: translucent black over the photo";
  EXPECT_GT(shot.pixel(32, 8)[0], 20);
}

}  // namespace
