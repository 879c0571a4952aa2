// A tap's brush over a page's highlighted regions, through the frame's trigger step: the region
// drawn on top fills, and only one.
#include <gtest/gtest.h>

#include "canvas/poligon_fixture.hpp"
#include "engine/physics2d/physics_2d.hpp"

namespace {

using quorvel::testing::ColoringPoligon;
using quorvel::testing::outlinedPage;
using quorvel::testing::PoligonTest;
using tavo::game::coloring::quorvel::kLayerBrush;

// The canvas's brush as the polygons meet it: a small and a large trigger circle placed at a
// point, switched off by the first region that fills.
class CanvasBrush : public engine::Component, public quorvel::testing::IColoringBrush {
 public:
  void onCreated() override {
    for (float radius : {0.3f, 1.2f}) {
      auto& circle =
          engine().createObject("Brush", &gameObject()).addComponent<engine::CircleCollider2D>();
      circle.layer = kLayerBrush;
      circle.setRadius(radius);
      circle.enabled = false;
      circles.push_back(&circle);
    }
  }
  void enableAt(Vector2 world) {
    for (auto* c : circles) {
      c->gameObject().transform().setPosition({world.x, world.y, 0});
      c->enabled = true;
    }
  }
  bool IsBrushEnable() const override { return circles[0]->enabled; }
  void DisableBrush() override {
    for (auto* c : circles) c->enabled = false;
  }
  std::vector<engine::CircleCollider2D*> circles;
};

class BrushFillTest : public PoligonTest {
 protected:
  BrushFillTest() {
    tavo::game::coloring::quorvel::setUpColoringLayers(engine::Physics2D::of(engine()));
  }

  // The page's polygons with the colour of region `highlight` highlighted, filling on a fill.
  std::vector<ColoringPoligon*> highlighted(const std::unique_ptr<quorvel::testing::Coloring>& page,
                                            size_t highlight, CanvasBrush& canvas) {
    std::vector<ColoringPoligon*> polygons;
    for (auto* group : page->groups) {
      ColoringPoligon& p = polygonOf(*page, *group);
      p.SetViewColoring(&canvas);
      p.ColaiderEnable(false);
      group->SetOnFillListener([&p](bool) { p.Fill(); });
      polygons.push_back(&p);
    }
    for (ColoringPoligon* p : polygons)
      p->SetSelect(tavo::base::colorsEqual(p->GetColor(), page->groups[highlight]->colorRgb));
    return polygons;
  }
};

TEST_F(BrushFillTest, ATapOnARegionInsideOneOfTheSameColourFillsTheInnerOne) {
  // An outer ring of a, a ring of b, and an inner square of a: the outer region's outline is its
  // outer border, so its collider covers the inner square too.
  auto page =
      outlinedPage({"aaaaaaa", "abbbbba", "abaaaba", "abaaaba", "abaaaba", "abbbbba", "aaaaaaa"});
  ASSERT_EQ(page->groups.size(), 3u);
  auto& canvas = engine().createObject("Canvas").addComponent<CanvasBrush>();
  const auto polygons = highlighted(page, 0, canvas);
  ASSERT_TRUE(polygons[0]->IsSelect() && polygons[2]->IsSelect() && !polygons[1]->IsSelect());

  canvas.enableAt({0, 0});  // the picture's centre: the inner square
  driver.step();
  EXPECT_TRUE(polygons[2]->IsFill()) << "the inner region, drawn on top";
  EXPECT_FALSE(polygons[0]->IsFill()) << "not the one around it";
  EXPECT_FALSE(canvas.IsBrushEnable());

  canvas.enableAt({-3.0f, 0});  // on the outer ring
  driver.step();
  EXPECT_TRUE(polygons[0]->IsFill());
  EXPECT_FALSE(polygons[1]->IsFill()) << "not highlighted: its collider is off";
}

TEST_F(BrushFillTest, TheBrushFindsNothingWhileTheRegionsAreOff) {
  auto page = outlinedPage({"aab", "aab"});
  auto& canvas = engine().createObject("Canvas").addComponent<CanvasBrush>();
  const auto polygons = highlighted(page, 0, canvas);
  polygons[0]->ColaiderEnable(false);  // as the canvas does while the page moves
  canvas.enableAt({-0.5f, 0});
  driver.step();
  EXPECT_FALSE(polygons[0]->IsFill());
  polygons[0]->ColaiderEnable(true);
  driver.step();
  EXPECT_TRUE(polygons[0]->IsFill()) << "switched on under the brush, it is touched";
}

}  // namespace
