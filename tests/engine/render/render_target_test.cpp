/*
 * Draws small scenes into off-screen targets and the window's screen, then compares single pixels
 * to check texture wrapping, multisampling, depth, formats and the active target. The usual path
 * is to make a target and a material, record a command list directly or through drawInto, execute
 * it, and read the target back. Recording alone draws nothing, so the read must follow the
 * execute. Reading also resolves multisampled targets, which is why the checks can treat every
 * picture as having one value per pixel.
 */
#include <gtest/gtest.h>

#include "common/log_recorder.hpp"
#include "engine/render/render_fixture.hpp"

namespace quorvel::testing {
namespace {

using engine::Color;
using engine::Material;
using engine::RenderTarget;

// A 2 x 2 checker: red, green along the bottom row, blue, white along the top.
std::shared_ptr<engine::Texture2D> checker() {
  // Rows are given bottom first, which is why pixel (0, 0) of a full quad is red. Point filtering,
  // set below, keeps the four colours from mixing, so pixels can be compared with exact texel
  // colours.
  auto texture = std::make_shared<engine::Texture2D>(
      RenderTest::picture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}));
  texture->setFilterMode(engine::FilterMode::Point);
  return texture;
}

TEST_F(RenderTest, RepeatingTextureIntoMultisampledTargetReadsBackTiled) {
  auto target = std::make_shared<RenderTarget>(64, 64, 32, 8);
  auto material = std::make_shared<Material>();
  material->mainTexture = checker();
  material->mainTextureScale = {2, 2};  // two repeats each way: texels of 16 x 16 pixels
  drawInto(target, fullQuad(), material);

  // The device may grant fewer samples than the 8 asked for, so the test accepts 2 to 8; a single
  // sample would not exercise the resolve.
  EXPECT_GT(target->samples(), 1);
  EXPECT_LE(target->samples(), 8);
  const auto picture = graphics().readBack(target);
  ASSERT_EQ(picture->width(), 64);
  ASSERT_EQ(picture->height(), 64);
  save(picture->pixels(), "repeat_msaa.png");
  const Color texel[2][2] = {{{1, 0, 0, 1}, {0, 1, 0, 1}}, {{0, 0, 1, 1}, {1, 1, 1, 1}}};  // [row][col]
  // Starting at 8 and stepping by 16 hits the middle of each texel. For example x = 40, y = 24
  // gives column (40 / 16) % 2 = 0 and row (24 / 16) % 2 = 1, which is blue.
  for (int y = 8; y < 64; y += 16)
    for (int x = 8; x < 64; x += 16) EXPECT_TRUE(pixelNear(picture->pixels(), x, y, texel[(y / 16) % 2][(x / 16) % 2]));
}

// A target's buffers are made when it is first drawn into, after the draw bound its texture.
TEST_F(RenderTest, ANewTargetFirstDrawnWithATextureShowsThatTexture) {
  auto target = std::make_shared<RenderTarget>(4, 4, 0, 1);
  engine::CommandList list;
  list.setRenderTarget(target);
  // No clear is recorded before this draw, so the target's buffers are made in the middle of it.
  // If that left another texture bound, the quad would not show the checker's red and white
  // corners.
  list.drawMesh(fullQuad(), engine::Matrix4x4::identity(), textured(checker()));
  graphics().execute(list);
  const auto picture = graphics().readBack(target);
  EXPECT_TRUE(pixelNear(picture->pixels(), 0, 0, {1, 0, 0, 1}));
  EXPECT_TRUE(pixelNear(picture->pixels(), 3, 3, {1, 1, 1, 1}));
}

TEST_F(RenderTest, DesktopGlDrawsTheSame) {
  // The fixture's window is closed before the second one is opened, so the two contexts never
  // exist side by side.
  window.reset();
  window = engine::Window::open({.width = 64, .height = 64, .headless = true, .desktopGl = true});
  ASSERT_TRUE(window);
  // An OpenGL ES context names itself so in its version text; its absence shows that the desktop
  // flag took effect.
  EXPECT_EQ(graphics().description().find("OpenGL ES"), std::string::npos) << graphics().description();
  auto target = std::make_shared<RenderTarget>(64, 64, 32, 8);
  auto material = textured(checker());
  material->mainTextureScale = {2, 2};
  drawInto(target, fullQuad(), material);
  const auto picture = graphics().readBack(target);
  EXPECT_TRUE(pixelNear(picture->pixels(), 8, 8, {1, 0, 0, 1}));
  EXPECT_TRUE(pixelNear(picture->pixels(), 24, 8, {0, 1, 0, 1}));
  // x = 40 is already in the second repeat, so this check also covers wrapping, not just the texel
  // colours.
  EXPECT_TRUE(pixelNear(picture->pixels(), 40, 24, {0, 0, 1, 1}));
  EXPECT_TRUE(pixelNear(picture->pixels(), 56, 56, {1, 1, 1, 1}));
}

TEST_F(RenderTest, ClampedTextureRepeatsItsEdgeTexels) {
  auto target = std::make_shared<RenderTarget>(64, 64, 32, 1);
  auto material = std::make_shared<Material>();
  material->mainTexture = checker();
  material->mainTexture->setWrapMode(engine::WrapMode::Clamp);
  // The scale runs the coordinates up to 2, so the checker fills only the lower left 32 x 32
  // pixels. Pixel (56, 8) has u = 56.5 / 64 * 2, about 1.77, which is held at the right edge and
  // gives green.
  material->mainTextureScale = {2, 2};
  drawInto(target, fullQuad(), material);

  const auto picture = graphics().readBack(target);
  EXPECT_TRUE(pixelNear(picture->pixels(), 8, 8, {1, 0, 0, 1}));
  EXPECT_TRUE(pixelNear(picture->pixels(), 56, 8, {0, 1, 0, 1}));  // beyond 1: the right edge
  EXPECT_TRUE(pixelNear(picture->pixels(), 56, 56, {1, 1, 1, 1}));
  EXPECT_TRUE(pixelNear(picture->pixels(), 8, 56, {0, 0, 1, 1}));
}

// A triangle with a diagonal edge: multisampling leaves partly covered pixels along it, a
// single-sampled target only fully on or off ones.
int partlyCoveredPixels(RenderTest& test, int samples) {
  auto target = std::make_shared<RenderTarget>(32, 32, 32, samples);
  auto mesh = std::make_shared<engine::Mesh>();
  // The left side lies on the target's border; the other two sides are slanted, so they cut
  // through pixels instead of running along their edges.
  mesh->setVertices({{-1, -1, 0}, {1, -0.3f, 0}, {-1, 1, 0}});
  mesh->setTriangles({0, 1, 2});
  engine::CommandList list;
  list.setRenderTarget(target);
  list.clearRenderTarget(true, true, Color::black());
  list.drawMesh(mesh, engine::Matrix4x4::identity(), std::make_shared<Material>());
  test.window->graphics().execute(list);
  const auto picture = test.window->graphics().readBack(target);
  int partial = 0;
  for (int i = 0; i < 32 * 32; ++i) {
    const uint8_t red = picture->pixels().rgba[size_t(i) * 4];
    // The margins of 10 at both ends count near-black and near-white as fully off and on; the
    // comparison adds 1 for a pixel in between.
    partial += red > 10 && red < 245;
  }
  return partial;
}

TEST_F(RenderTest, MultisamplingSmoothsEdgesAndIsResolvedBeforeReading) {
  EXPECT_EQ(partlyCoveredPixels(*this, 1), 0);
  EXPECT_GT(partlyCoveredPixels(*this, 8), 10);
}

TEST_F(RenderTest, ReadBackRestoresTheActiveTarget) {
  auto first = std::make_shared<RenderTarget>(8, 8);
  // The two targets differ in size, so the width and height checks below would show it if the
  // wrong one were read.
  auto second = std::make_shared<RenderTarget>(4, 2);
  auto red = plain({1, 0, 0, 1});
  drawInto(second, fullQuad(), red);

  // The active target is set outside any command list. Reading second has to switch away from
  // first for a while and must put it back.
  graphics().setActiveTarget(first);
  const auto picture = graphics().readBack(second);
  EXPECT_EQ(graphics().activeTarget(), first);
  EXPECT_EQ(picture->width(), 4);
  EXPECT_EQ(picture->height(), 2);
  EXPECT_TRUE(pixelNear(picture->pixels(), 3, 1, {1, 0, 0, 1}));

  // A null target stands for the screen, and it has to be restored just like a real one.
  graphics().setActiveTarget(nullptr);
  graphics().readBack(second);
  EXPECT_EQ(graphics().activeTarget(), nullptr);
}

TEST_F(RenderTest, CommandListLeavesTheActiveTargetAsItWas) {
  auto target = std::make_shared<RenderTarget>(8, 8);
  graphics().setActiveTarget(nullptr);
  // The list selects its own target while it runs; once it is executed the previous choice, here
  // the screen, must be active again.
  drawInto(target, fullQuad(), std::make_shared<Material>());
  EXPECT_EQ(graphics().activeTarget(), nullptr);
}

TEST_F(RenderTest, Rgb565TexturesAndTargetsKeepTheirFormatAndReadBackOpaque) {
  // The alpha of 40 is there to be dropped: if it were kept, the quad would be drawn with only
  // about 16 percent opacity and the final check would fail.
  engine::Image yellow = picture(1, 1, {255, 255, 0, 40});
  yellow.format = engine::PixelFormat::Rgb565;
  auto texture = std::make_shared<engine::Texture2D>(std::move(yellow));
  EXPECT_TRUE(texture->setPixels(picture(1, 1, {255, 255, 0, 40})));  // RGBA pixels, the same texture
  EXPECT_EQ(texture->pixels().format, engine::PixelFormat::Rgb565);
  auto target = std::make_shared<RenderTarget>(8, 8, 32, 8, engine::PixelFormat::Rgb565);
  drawInto(target, fullQuad(), textured(texture));  // the texture has no alpha: drawn opaque
  const auto readBack = graphics().readBack(target);
  EXPECT_EQ(readBack->format(), engine::PixelFormat::Rgb565);
  EXPECT_EQ(readBack->pixels().format, engine::PixelFormat::Rgb565);
  // A 5-bit channel moves in steps of about 8 (255 / 31), so rounding can be off by up to 4, hence
  // the wider tolerance.
  EXPECT_TRUE(pixelNear(readBack->pixels(), 4, 4, {1, 1, 0, 1}, 4));
}

TEST_F(RenderTest, DepthBufferKeepsNearerSurfaces) {
  auto target = std::make_shared<RenderTarget>(8, 8, 32, 8);
  engine::CommandList list;
  list.setRenderTarget(target);
  list.clearRenderTarget(true, true, Color::black());
  // Identity projection: smaller z is nearer.
  list.drawMesh(fullQuad(-0.5f), engine::Matrix4x4::identity(), plain({1, 0, 0, 1}));
  // The farther quad is drawn last, so without a depth test blue would win by order alone.
  list.drawMesh(fullQuad(0.5f), engine::Matrix4x4::identity(), plain({0, 0, 1, 1}));
  graphics().execute(list);
  EXPECT_TRUE(pixelNear(graphics().readBack(target)->pixels(), 4, 4, {1, 0, 0, 1}));
}

TEST_F(RenderTest, TargetIsSampledAfterResolving) {
  auto inner = std::make_shared<RenderTarget>(16, 16, 32, 8);
  drawInto(inner, fullQuad(), plain({0, 1, 0, 1}));
  auto outer = std::make_shared<RenderTarget>(16, 16, 32, 8);
  // Sampling the multisampled inner target needs its resolved picture, so the resolve has to
  // happen between the two draws without the caller asking for it.
  drawInto(outer, fullQuad(), textured(inner));
  EXPECT_TRUE(pixelNear(graphics().readBack(outer)->pixels(), 8, 8, {0, 1, 0, 1}));
}

TEST_F(RenderTest, EmptyTargetSizeIsLoggedAndMadeOnePixel) {
  LogRecorder log;
  // Each dimension is corrected by itself: the empty width becomes 1 while the height of 5 is
  // kept.
  RenderTarget target(0, 5);
  EXPECT_EQ(target.width(), 1);
  EXPECT_EQ(target.height(), 5);
  EXPECT_TRUE(log.contains("RenderTarget: size 0x5 is empty; made 1x5 instead"));
}

TEST_F(RenderTest, TargetTheDriverCannotMakeIsLoggedOnceAndDrawsNothing) {
  LogRecorder log;
  auto target = std::make_shared<RenderTarget>(100000, 2);
  drawInto(target, fullQuad(), plain({1, 0, 0, 1}));
  // The second draw tries the same target again to prove that the failure is not reported a second
  // time.
  drawInto(target, fullQuad(), plain({1, 0, 0, 1}));
  const auto picture = graphics().readBack(target);
  // The read still returns a picture of the requested size, filled with transparent pixels, so
  // callers need no special case for a target that could not be made.
  EXPECT_EQ(picture->width(), 100000);
  EXPECT_TRUE(pixelNear(picture->pixels(), 5, 1, {0, 0, 0, 0}));
  int reports = 0;
  // Matching lines are counted because a plain search of the log could not tell one report from
  // two.
  for (const auto& line : log.lines) reports += line.text.find("a 100000x2 target cannot be made") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST_F(RenderTest, ScreenReadsBackAtTheDrawableSize) {
  drawInto(nullptr, fullQuad(), plain({0, 0, 1, 1}));
  const auto screen = graphics().readBack(nullptr);
  EXPECT_EQ(screen->width(), 64);
  EXPECT_EQ(screen->height(), 64);
  EXPECT_TRUE(pixelNear(screen->pixels(), 32, 32, {0, 0, 1, 1}));
}

}  // namespace
}  // namespace quorvel::testing
