// A line strip on screen: a band of its width along its positions, where its object puts it.
#include "engine/render/line_renderer.hpp"

#include <gtest/gtest.h>

#include "common/engine_fixture.hpp"
#include "engine/render/render_fixture.hpp"

namespace quorvel::testing {
namespace {

TEST_F(RenderTest, ALineStripIsABandOfItsWidthAlongItsPositions) {
  EngineDriver driver;
  engine::GameObject& object = driver.engine().createObject("Outline");
  object.transform().setLocalPosition({0, 0.5f, 0});
  auto& line = object.addComponent<engine::LineRenderer>();
  // An L from the left edge to the middle and up; half a unit wide, a quarter of the target.
  line.setPositions({{-1, -0.5f, 0}, {0, -0.5f, 0}, {0, 0.5f, 0}});
  line.setWidth(0.25f, 0.25f);
  line.material = plain(engine::Color::black());
  auto target = std::make_shared<engine::RenderTarget>(16, 16, 0, 1);
  const auto draw = [&] {
    engine::CommandList list;
    list.setRenderTarget(target);
    list.clearRenderTarget(false, true, engine::Color::white());
    line.drawInto(list);
    graphics().execute(list);
    return graphics().readBack(target)->pixels();
  };
  const engine::Image shot = draw();
  EXPECT_TRUE(pixelNear(shot, 3, 8, engine::Color::black()))
      << "on the first segment, moved up by the object";
  EXPECT_TRUE(pixelNear(shot, 8, 13, engine::Color::black())) << "on the second";
  EXPECT_TRUE(pixelNear(shot, 3, 4, engine::Color::white())) << "below the band";
  EXPECT_TRUE(pixelNear(shot, 12, 8, engine::Color::white())) << "beyond its end";

  line.enabled = false;
  EXPECT_TRUE(pixelNear(draw(), 3, 8, engine::Color::white())) << "switched off";
}

}  // namespace
}  // namespace quorvel::testing
