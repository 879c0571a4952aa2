// The trigger step's broad phase on a real page: a circle finds exactly the regions it touches,
// top first, as testing every region would.
#include <gtest/gtest.h>

#include <random>

#include "canvas/page_polygons.hpp"
#include "canvas/poligon_template.hpp"
#include "common/engine_fixture.hpp"
#include "engine/physics2d/physics_2d.hpp"

namespace {

using quorvel::testing::EngineTest;
using tavo::game::coloring::quorvel::ColoringPoligon;

// Keeps the other object of every contact in the order the step reports it. That order matters,
// since the test compares the whole list and not just its members.
class Probe : public engine::Component {
 public:
  std::vector<const engine::GameObject*> touched;

 protected:
  void onTriggerContact(const engine::TriggerContact& contact) override {
    touched.push_back(&contact.other->gameObject());
  }
};

TEST_F(EngineTest, APageTriggersFindWhatTestingEveryRegionFinds) {
  const auto& page = quorvel::testing::samplePage("chelsea_640.png");
  tavo::game::coloring::quorvel::setUpColoringLayers(engine::Physics2D::of(engine()));
  engine::GameObject& view = engine().createObject("View");
  engine::GameObject& regionTemplate =
      tavo::game::coloring::quorvel::createPoligonTemplate(engine(), "Poligon", {}, &view);
  const std::vector<ColoringPoligon*> polygons =
      quorvel::testing::makePagePolygons(engine(), page, regionTemplate, view);
  // The expected list below is built from every region without asking about its collider, so each
  // collider has to be on for the two lists to agree.
  for (ColoringPoligon* p : polygons) p->ColaiderEnable(true);

  engine::GameObject& probeObject = engine().createObject("Probe");
  auto& circle = probeObject.addComponent<engine::CircleCollider2D>();
  circle.layer = tavo::game::coloring::quorvel::kLayerBrush;
  auto& probe = probeObject.addComponent<Probe>();

  // The fixed seed repeats the same probes on each run with the same standard library, so the
  // index in a failure message can be reproduced.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(-330.0f, 330.0f), y(-250.0f, 250.0f), radius(0.0f, 12.0f);
  size_t found = 0;
  for (int i = 0; i < 300; ++i) {
    const Vector2 at{x(random), y(random)};
    const float r = radius(random);
    probeObject.transform().setLocalPosition({at.x, at.y, 0});
    circle.setRadius(r);
    circle.enabled = true;
    probe.touched.clear();
    driver.step();
    // Every region, top (last made) first; in each region's own units, as the step tests them.
    std::vector<const engine::GameObject*> expected;
    // Counts down without wrapping the unsigned index: with 3 polygons k is 2, 1, 0, and with none
    // the body never runs.
    for (size_t k = polygons.size(); k-- > 0;) {
      const engine::Vector3 p = polygons[k]->gameObject().transform().localPosition();
      // Collider points are relative to the region's position, so the circle's centre is shifted
      // instead: a probe at (103, 48) and a region at (100, 50) give (3, -2).
      if (engine::circleTouchesPolygon({at.x - p.x, at.y - p.y}, r,
                                       polygons[k]->polygonCollider2D->points()))
        expected.push_back(&polygons[k]->gameObject());
    }
    ASSERT_EQ(probe.touched, expected)
        << "probe " << i << " at (" << at.x << ", " << at.y << ") r " << r;
    found += expected.size();
    // A step with the circle off ends its contacts, so the next probe starts from none.
    circle.enabled = false;
    driver.step();
  }
  // Keeps the comparison from passing on lists that are nearly all empty.
  EXPECT_GT(found, 300u) << "the probes mostly touch a few regions each";
}

}  // namespace
