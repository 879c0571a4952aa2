/*
 * Checks how pixels, materials and meshes get from their CPU objects to the GPU, and what happens
 * when the input is bad or the device goes away. The fixture tests draw into small targets and
 * read them back, while the two MeshRendererTest cases use an engine without a window and compare
 * pointers and colours. Resources keep their CPU data and make their GPU side when they are drawn,
 * so the same objects can be used on a later device. Materials are shared between renderers until
 * one asks for its own.
 */
#include <gtest/gtest.h>

#include "common/log_recorder.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/render/render_fixture.hpp"

namespace quorvel::testing {
namespace {

using engine::Color;
using engine::Material;
using engine::RenderTarget;
using engine::Texture2D;

// A 64 x 64 picture of one-pixel black and white squares.
engine::Image finePattern() {
  engine::Image image;
  image.width = image.height = 64;
  image.rgba.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The parity of x + y flips with each step to the side or up, so direct neighbours always
      // differ and any even-sized block averages to half grey.
      const uint8_t v = (x + y) % 2 ? 255 : 0;
      uint8_t* p = &image.rgba[size_t(y * 64 + x) * 4];
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  return image;
}

TEST_F(RenderTest, TrilinearFilteringAveragesAMinifiedPattern) {
  auto texture = std::make_shared<Texture2D>(finePattern());
  // Each of the 8 x 8 pixels stands for 8 x 8 texels, 32 black and 32 white, so a true average is
  // 0.5.
  auto target = std::make_shared<RenderTarget>(8, 8, 32, 1);
  const auto material = textured(texture);

  texture->setFilterMode(engine::FilterMode::Point);
  drawInto(target, fullQuad(), material);
  const uint8_t point = graphics().readBack(target)->pixels().pixel(3, 3)[0];
  // Point filtering picks a single texel. Which one depends on rounding at the sample position, so
  // both pure values are accepted.
  EXPECT_TRUE(point == 0 || point == 255) << int(point);

  // The material holds the texture by pointer, so the new filter reaches the next draw without
  // touching the material.
  texture->setFilterMode(engine::FilterMode::Trilinear);
  drawInto(target, fullQuad(), material);
  // Shrinking by 8 selects the third smaller mip level, where the squares are already averaged to
  // grey.
  EXPECT_TRUE(pixelNear(graphics().readBack(target)->pixels(), 3, 3, {0.5f, 0.5f, 0.5f, 1}, 8));
}

TEST_F(RenderTest, PixelsReachTheGpuOnlyAfterApply) {
  auto texture = std::make_shared<Texture2D>(picture(1, 1, {255, 0, 0, 255}));
  auto target = std::make_shared<RenderTarget>(4, 4, 0, 1);
  const auto material = textured(texture);
  // The pixels given to the constructor need no apply(): the first draw uploads them.
  drawInto(target, fullQuad(), material);
  EXPECT_TRUE(pixelNear(graphics().readBack(target)->pixels(), 1, 1, {1, 0, 0, 1}));

  // This changes only the CPU copy. The draw that follows must still show red, which proves that
  // drawing does not pick up edits by itself.
  ASSERT_TRUE(texture->setPixels(picture(1, 1, {0, 0, 255, 255})));
  drawInto(target, fullQuad(), material);
  EXPECT_TRUE(pixelNear(graphics().readBack(target)->pixels(), 1, 1, {1, 0, 0, 1}));
  texture->apply();
  drawInto(target, fullQuad(), material);
  EXPECT_TRUE(pixelNear(graphics().readBack(target)->pixels(), 1, 1, {0, 0, 1, 1}));
}

TEST_F(RenderTest, PixelsOfAnotherSizeAreRefused) {
  LogRecorder log;
  Texture2D texture(2, 2);
  // A texture keeps the size it was made with; other sizes are refused and the old pixels stay in
  // place.
  EXPECT_FALSE(texture.setPixels(picture(1, 1, {1, 2, 3, 4})));
  EXPECT_EQ(texture.pixels().width, 2);
  EXPECT_TRUE(log.contains("Texture2D: pixels of 1x1 do not fit a 2x2 texture"));
}

TEST_F(RenderTest, DamagedPictureBecomesATransparentPixel) {
  LogRecorder log;
  // A 4 x 4 picture needs 64 bytes, and this one has 3. The texture must notice that before
  // reading past the end, and it falls back to one pixel instead of throwing.
  engine::Image damaged = picture(4, 4, {1, 2, 3});
  Texture2D texture(damaged);
  EXPECT_EQ(texture.width(), 1);
  EXPECT_EQ(texture.pixels().rgba, (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_TRUE(log.contains("is damaged"));
}

TEST_F(RenderTest, MaterialColourTintsTheTextureAndTranslucentColoursBlend) {
  auto target = std::make_shared<RenderTarget>(4, 4, 32, 1);
  // Texture and material colour are multiplied channel by channel: (1, 1, 0) * (1, 0.5, 1) = (1,
  // 0.5, 0).
  auto tinted = textured(std::make_shared<Texture2D>(picture(1, 1, {255, 255, 0, 255})), {1, 0.5f, 1, 1});
  drawInto(target, fullQuad(), tinted);
  EXPECT_TRUE(pixelNear(graphics().readBack(target)->pixels(), 1, 1, {1, 0.5f, 0, 1}));

  engine::CommandList list;
  list.setRenderTarget(target);
  list.clearRenderTarget(true, true, Color::white());
  // Black at half alpha over white leaves 0.5 * 0 + 0.5 * 1 = 0.5 in each colour channel, while
  // the target's alpha stays 1.
  list.drawMesh(fullQuad(), engine::Matrix4x4::identity(), plain({0, 0, 0, 0.5f}));
  graphics().execute(list);
  EXPECT_TRUE(pixelNear(graphics().readBack(target)->pixels(), 1, 1, {0.5f, 0.5f, 0.5f, 1}));
}

TEST(MeshRendererTest, OwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
  engine::Engine engine;
  auto shared = RenderTest::plain({1, 0, 0, 1});
  auto& a = engine.createObject("a").addComponent<engine::MeshRenderer>();
  auto& b = engine.createObject("b").addComponent<engine::MeshRenderer>();
  a.setSharedMaterial(shared);
  b.setSharedMaterial(shared);

  // The first material() call copies the shared material and puts the copy in its place, so from
  // here on sharedMaterial() of a returns that copy while b still points to the original.
  a.material().color = {0, 1, 0, 1};
  EXPECT_EQ(shared->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(b.sharedMaterial(), shared);
  EXPECT_NE(a.sharedMaterial(), shared);
  EXPECT_EQ(a.sharedMaterial()->color, (Color{0, 1, 0, 1}));
  a.material().color = {0, 0, 1, 1};  // the same copy, not a new one each time
  EXPECT_EQ(a.sharedMaterial()->color, (Color{0, 0, 1, 1}));

  a.setSharedMaterial(shared);  // shared again until the next material() call
  EXPECT_EQ(a.sharedMaterial(), shared);
}

TEST(MeshRendererTest, CloneSharesMeshAndMaterialUntilItAsksForItsOwn) {
  engine::Engine engine;
  auto& original = engine.createObject("template");
  original.addComponent<engine::MeshFilter>().mesh = RenderTest::fullQuad();
  auto& renderer = original.addComponent<engine::MeshRenderer>();
  // No material was set on this renderer, yet material() still gives one that can be written to.
  renderer.material().color = {1, 0, 0, 1};  // the template's own copy

  auto& copy = engine.instantiate(original);
  auto* copyRenderer = copy.getComponent<engine::MeshRenderer>();
  ASSERT_NE(copyRenderer, nullptr);
  ASSERT_NE(copy.getComponent<engine::MeshFilter>(), nullptr);
  // These two checks compare pointers: cloning copies the components but not the mesh or the
  // material behind them.
  EXPECT_EQ(copy.getComponent<engine::MeshFilter>()->mesh, original.getComponent<engine::MeshFilter>()->mesh);
  EXPECT_EQ(copyRenderer->sharedMaterial(), renderer.sharedMaterial());
  // The clone must make its own copy here although the material was already the template's own;
  // that ownership is not passed on, or this write would turn the template blue.
  copyRenderer->material().color = {0, 0, 1, 1};
  EXPECT_EQ(renderer.sharedMaterial()->color, (Color{1, 0, 0, 1}));
}

TEST_F(RenderTest, DrawRendererTakesItsStateWhenRecordedAndSkipsHiddenOnes) {
  engine::Engine engine;
  auto target = std::make_shared<RenderTarget>(4, 4, 32, 1);
  auto& object = engine.createObject("quad");
  object.addComponent<engine::MeshFilter>().mesh = fullQuad();
  auto& renderer = object.addComponent<engine::MeshRenderer>();
  renderer.setSharedMaterial(plain({0, 1, 0, 1}));
  // Half the size, moved into the right half: the left half stays clear.
  object.transform().setLocalPosition({0.5f, 0, 0});
  // The quad's x range of -1 to 1 shrinks to -0.5 to 0.5 and moves to 0 to 1, which is columns 2
  // and 3 of the four. Pixel 3 is therefore inside and pixel 0 outside.
  object.transform().setLocalScale({0.5f, 1, 1});

  // Records, changes the colour, and only then executes, so a list that looked at the renderer
  // while executing would show red instead of green.
  const auto drawn = [&] {
    engine::CommandList list;
    list.setRenderTarget(target);
    list.clearRenderTarget(true, true, Color::black());
    list.drawRenderer(renderer);
    renderer.material().color = {1, 0, 0, 1};  // after recording: not seen by this list
    graphics().execute(list);
    // Puts a green material back, since the line above left the renderer with a red copy that the
    // next call would record.
    renderer.setSharedMaterial(plain({0, 1, 0, 1}));
    return graphics().readBack(target);
  };
  auto picture = drawn();
  EXPECT_TRUE(pixelNear(picture->pixels(), 3, 1, {0, 1, 0, 1}));
  EXPECT_TRUE(pixelNear(picture->pixels(), 0, 1, {0, 0, 0, 1}));

  renderer.enabled = false;
  EXPECT_TRUE(pixelNear(drawn()->pixels(), 3, 1, {0, 0, 0, 1}));
  // Enabled again first, so that the next check depends on the inactive object alone.
  renderer.enabled = true;
  object.setActive(false);
  EXPECT_TRUE(pixelNear(drawn()->pixels(), 3, 1, {0, 0, 0, 1}));
}

TEST_F(RenderTest, MeshWithIndicesOutOfRangeIsLoggedAndNotDrawn) {
  LogRecorder log;
  auto mesh = fullQuad();
  // One bad index is enough to keep the whole mesh from being drawn; the target keeps its black
  // clear.
  mesh->setTriangles({0, 1, 7});
  auto target = std::make_shared<RenderTarget>(4, 4, 32, 1);
  drawInto(target, mesh, std::make_shared<Material>(), Color::black());
  EXPECT_TRUE(pixelNear(graphics().readBack(target)->pixels(), 1, 1, {0, 0, 0, 1}));
  EXPECT_TRUE(log.contains("Mesh: triangle index 7 is out of range (4 vertices)"));

  mesh->setTriangles({0, 1});
  drawInto(target, mesh, std::make_shared<Material>(), Color::black());
  EXPECT_TRUE(log.contains("Mesh: 2 triangle indices are not a multiple of 3"));
}

TEST_F(RenderTest, ResourcesOutliveTheirDeviceAndAreRemadeOnTheNext) {
  auto texture = std::make_shared<Texture2D>(picture(1, 1, {0, 255, 255, 255}));
  auto target = std::make_shared<RenderTarget>(4, 4);
  auto mesh = fullQuad();
  const auto material = textured(texture);
  // This draw makes the GPU side of all three resources on the first device, so there is something
  // to lose when the window goes.
  drawInto(target, mesh, material);

  // The window is destroyed while texture, target and mesh live on. They must neither need the old
  // device any more nor reuse its handles on the new one.
  window.reset();
  window = engine::Window::open({.width = 16, .height = 16, .headless = true});
  ASSERT_TRUE(window);
  drawInto(target, mesh, material);
  EXPECT_TRUE(pixelNear(graphics().readBack(target)->pixels(), 2, 2, {0, 1, 1, 1}));
}

// The way back from a lost context: a new one for the same window, on which every resource makes
// its GPU side again. Targets come back empty and are drawn again; the active one stays.
TEST_F(RenderTest, ANewContextBringsTexturesMeshesAndTargetsBack) {
  // Both texels are the same magenta, so filtering cannot change the expected colour.
  auto texture = std::make_shared<Texture2D>(picture(2, 1, {255, 0, 255, 255, 255, 0, 255, 255}));
  texture->setFilterMode(engine::FilterMode::Trilinear);
  auto multisampled = std::make_shared<RenderTarget>(8, 8, 32, 8);
  auto shown = std::make_shared<RenderTarget>(8, 8, 0, 1);
  auto mesh = fullQuad();
  // The order matters: the second draw samples what the first has just put into the multisampled
  // target.
  const auto drawBoth = [&] {
    drawInto(multisampled, mesh, textured(texture));
    drawInto(shown, mesh, textured(multisampled, {0.5f, 1, 1, 1}));  // samples the first target
  };
  graphics().setActiveTarget(shown);
  drawBoth();
  const uint64_t firstDevice = graphics().epoch();

  // The window object stays the same here, so the changed epoch is what tells resources that their
  // GPU handles belong to an older device.
  ASSERT_TRUE(window->recreateContext());
  EXPECT_NE(graphics().epoch(), firstDevice);
  EXPECT_EQ(graphics().activeTarget(), shown);
  drawBoth();
  const auto picture = graphics().readBack(shown);
  // Magenta (1, 0, 1) tinted by (0.5, 1, 1) gives (0.5, 0, 1), so both draws have to work on the
  // new context.
  EXPECT_TRUE(pixelNear(picture->pixels(), 4, 4, {0.5f, 0, 1, 1}));
  EXPECT_TRUE(pixelNear(graphics().readBack(multisampled)->pixels(), 1, 1, {1, 0, 1, 1}));
}

}  // namespace
}  // namespace quorvel::testing
