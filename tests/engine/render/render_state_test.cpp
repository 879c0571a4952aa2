// Per-draw render state, vertex colours and the atlas texture's region uploads.
#include <gtest/gtest.h>

#include "common/log_recorder.hpp"
#include "engine/render/atlas_texture.hpp"
#include "engine/render/render_fixture.hpp"

namespace quorvel::testing {
namespace {

using engine::BlendMode;
using engine::Color;
using engine::RenderState;
using engine::RenderTarget;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Starting from the overlay state leaves depth testing out, so in the cases below the blend mode
// alone decides what the far quad does to the near one.
RenderState overlayBlended(BlendMode blend) {
  RenderState state = RenderState::overlay();
  state.blend = blend;
  return state;
}

// A quad from (x0, y0) to (x1, y1) in clip space at depth z.
std::shared_ptr<engine::Mesh> quad(float x0, float y0, float x1, float y1, float z = 0.0f) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->setVertices({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
  mesh->setUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh->setTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

TEST_F(RenderTest, EachDrawChoosesItsDepthAndBlending) {
  struct Case {
    const char* name;
    RenderState state;
    Color color;
    Color expected;  // over red drawn nearer, with depth written
  };
  // Worked numbers for the blended cases: half-transparent blue over red gives 0.5 * blue + 0.5 *
  // red = (0.5, 0, 0.5), and alpha adds up as 0.5 + 0.5 * 1 = 1. Premultiplied takes the colour
  // unscaled and weakens only what lies below: (0, 0.5, 0) + 0.5 * (1, 0, 0) = (0.5, 0.5, 0),
  // again with alpha 1.
  const Case cases[] = {
      {"depth-tested draw behind loses", {}, kGreen, kRed},
      {"without depth test it covers", RenderState::overlay(), kGreen, kGreen},
      {"alpha blends over", RenderState::overlay(), {0, 0, 1, 0.5f}, {0.5f, 0, 0.5f, 1}},
      {"opaque replaces, alpha included",
       overlayBlended(BlendMode::Opaque),
       {0, 0, 1, 0.5f},
       {0, 0, 1, 0.5f}},
      {"premultiplied adds its colour",
       overlayBlended(BlendMode::Premultiplied),
       {0, 0.5f, 0, 0.5f},
       {0.5f, 0.5f, 0, 1}},
  };
  auto target = std::make_shared<RenderTarget>(16, 16, 32, 1);
  for (const Case& c : cases) {
    engine::CommandList list;
    list.setRenderTarget(target);
    // All cases share one target, so colour and depth are both cleared here; depth left from the
    // case before would decide the next one's depth test.
    list.clearRenderTarget(true, true, Color::clear());
    list.drawMesh(fullQuad(-0.5f), engine::Matrix4x4::identity(), plain(kRed));
    // With identity matrices z = 0.5 lies behind z = -0.5, so under the default state this later
    // quad fails the depth test and red stays.
    list.drawMesh(fullQuad(0.5f), engine::Matrix4x4::identity(), plain(c.color), c.state);
    graphics().execute(list);
    EXPECT_TRUE(pixelNear(graphics().readBack(target)->pixels(), 8, 8, c.expected)) << c.name;
  }
}

TEST_F(RenderTest, ScissorClipsTheDrawButNotLaterClearsOrResolves) {
  // Multisampled, so that sampling it later is a resolve (a blit, which a scissor would clip).
  auto clipped = std::make_shared<RenderTarget>(32, 32, 0, 4);
  auto shown = std::make_shared<RenderTarget>(32, 32, 0, 1);
  engine::CommandList list;
  list.setRenderTarget(clipped);
  list.clearRenderTarget(false, true, kRed);
  RenderState state = RenderState::overlay();
  // The rectangle is x, y, width, height with rows counted from the bottom: columns 8 to 15 and
  // rows 4 to 19 turn blue, the rest keeps the red clear.
  state.scissor = engine::ScissorRect{8, 4, 8, 16};
  list.drawMesh(fullQuad(), engine::Matrix4x4::identity(), plain(kBlue), state);
  list.setRenderTarget(shown);
  // The quad that follows covers this green completely, so green in the result would mean that the
  // old scissor still clipped that draw.
  list.clearRenderTarget(false, true, kGreen);
  list.drawMesh(fullQuad(), engine::Matrix4x4::identity(), textured(clipped),
                RenderState::overlay());
  graphics().execute(list);

  const auto picture = graphics().readBack(shown);
  save(picture->pixels(), "scissor.png");
  EXPECT_TRUE(pixelNear(picture->pixels(), 10, 10, kBlue));
  EXPECT_TRUE(pixelNear(picture->pixels(), 10, 22, kRed));  // above the scissor
  EXPECT_TRUE(pixelNear(picture->pixels(), 20, 10, kRed));  // right of it
  EXPECT_TRUE(pixelNear(picture->pixels(), 30, 30, kRed));  // the resolve was whole
}

TEST_F(RenderTest, VertexColoursTintEachPartOfOneMesh) {
  // The vertices and triangles are replaced below by two quads, left and right. They have separate
  // vertices along x = 0, so red and green meet sharply there instead of fading into each other.
  auto mesh = quad(-1, -1, 0, 1);
  mesh->setVertices({{-1, -1, 0},
                     {0, -1, 0},
                     {0, 1, 0},
                     {-1, 1, 0},
                     {0, -1, 0},
                     {1, -1, 0},
                     {1, 1, 0},
                     {0, 1, 0}});
  mesh->setTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
  mesh->setColors({kRed, kRed, kRed, kRed, kGreen, kGreen, kGreen});  // the last one missing: white
  auto target = std::make_shared<RenderTarget>(16, 16, 0, 1);
  drawInto(target, mesh, plain({1, 1, 1, 0.5f}), Color::black());
  const auto picture = graphics().readBack(target);
  // Vertex red times the material's half alpha, blended over black, leaves half red; the target's
  // alpha stays 1.
  EXPECT_TRUE(pixelNear(picture->pixels(), 4, 8, {0.5f, 0, 0, 1}));
  // This pixel lies in triangle 4, 5, 6, whose corners are all green. The white corner, vertex 7,
  // only affects triangle 4, 6, 7 above the diagonal.
  EXPECT_TRUE(pixelNear(picture->pixels(), 13, 2, {0, 0.5f, 0, 1}));  // near the green corners
}

TEST_F(RenderTest, AnAtlasUploadsOnlyTheRegionsWrittenSinceItWasSampled) {
  LogRecorder log;
  auto atlas = std::make_shared<engine::AtlasTexture>(8, 8);
  atlas->setFilterMode(engine::FilterMode::Point);
  ASSERT_TRUE(atlas->write(0, 0, picture(2, 1, {255, 0, 0, 255, 255, 0, 0, 255})));
  // Target and atlas are both 8 x 8, so a full quad puts one texel on each pixel and the pixel
  // coordinates below are atlas coordinates.
  auto target = std::make_shared<RenderTarget>(8, 8, 0, 1);
  drawInto(target, fullQuad(), textured(atlas), Color::black());
  // The first sampling sends the whole atlas, so the write made before it is not counted as a
  // region.
  EXPECT_EQ(atlas->wholeUploads(), 1);
  EXPECT_EQ(atlas->regionUploads(), 0);

  // The first row of the picture lands at y = 6 and the second at y = 7, hence blue below green in
  // the checks.
  ASSERT_TRUE(atlas->write(5, 6, picture(1, 2, {0, 0, 255, 255, 0, 255, 0, 255})));
  drawInto(target, fullQuad(), textured(atlas), Color::black());
  // Nothing was written between these two draws, so the second must not raise the region count
  // above 1.
  drawInto(target, fullQuad(), textured(atlas), Color::black());
  EXPECT_EQ(atlas->wholeUploads(), 1);
  EXPECT_EQ(atlas->regionUploads(), 1);
  const auto picture = graphics().readBack(target);
  EXPECT_TRUE(pixelNear(picture->pixels(), 1, 0, kRed));
  EXPECT_TRUE(pixelNear(picture->pixels(), 5, 6, kBlue));
  EXPECT_TRUE(pixelNear(picture->pixels(), 5, 7, kGreen));
  EXPECT_TRUE(
      pixelNear(picture->pixels(), 3, 3, Color::black()));  // untouched texels are transparent

  // Columns 7 and 8 would be needed, but the last one is 7, so the write is refused. The class
  // name is spelled out because the local variable picture hides the helper.
  EXPECT_FALSE(atlas->write(7, 7, RenderTest::picture(2, 1, {0, 0, 0, 0, 0, 0, 0, 0})));
  EXPECT_TRUE(log.contains("does not fit"));
}

}  // namespace
}  // namespace quorvel::testing
