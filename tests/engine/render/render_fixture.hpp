#pragma once
// A fresh headless window with its graphics device for each test, and small scene helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/png_file.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/graphics.hpp"

namespace quorvel::testing {

class RenderTest : public ::testing::Test {
 public:
  void SetUp() override {
    window = engine::Window::open({.title = "render test", .width = 64, .height = 64, .headless = true});
    ASSERT_TRUE(window) << "no headless GL context";
  }

  engine::Graphics& graphics() { return window->graphics(); }

  // A square from (-1, -1) to (1, 1) with texture coordinates 0..1: with identity matrices it
  // covers the whole target.
  static std::shared_ptr<engine::Mesh> fullQuad(float z = 0.0f) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->setVertices({{-1, -1, z}, {1, -1, z}, {1, 1, z}, {-1, 1, z}});
    mesh->setUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
  }

  static std::shared_ptr<engine::Material> plain(engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    return material;
  }

  static std::shared_ptr<engine::Material> textured(std::shared_ptr<engine::Texture> texture,
                                                    engine::Color color = engine::Color::white()) {
    auto material = plain(color);
    material->mainTexture = std::move(texture);
    return material;
  }

  static engine::Image picture(int width, int height, std::initializer_list<uint8_t> rgba) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba = rgba;
    return image;
  }

  // Draws `mesh` with `material` into `target` (none: the screen) after clearing it.
  void drawInto(const std::shared_ptr<engine::RenderTarget>& target, std::shared_ptr<engine::Mesh> mesh,
                std::shared_ptr<engine::Material> material, engine::Color clear = engine::Color::clear()) {
    engine::CommandList list;
    list.setRenderTarget(target);
    list.clearRenderTarget(true, true, clear);
    list.drawMesh(std::move(mesh), engine::Matrix4x4::identity(), std::move(material));
    graphics().execute(list);
  }

  // Saves the picture for a look when QUORVEL_SAVE_PICTURES names a folder.
  static void save(const engine::Image& image, const std::string& name) {
    if (const char* folder = std::getenv("QUORVEL_SAVE_PICTURES")) engine::writePngFile(image, std::string(folder) + "/" + name);
  }

  std::unique_ptr<engine::Window> window;
};

// Each channel within `tolerance` of the expected value.
inline ::testing::AssertionResult pixelNear(const engine::Image& image, int x, int y, engine::Color expected,
                                            int tolerance = 2) {
  const uint8_t* p = image.pixel(x, y);
  const float want[4] = {expected.r, expected.g, expected.b, expected.a};
  for (int c = 0; c < 4; ++c) {
    if (std::abs(int(p[c]) - int(want[c] * 255.0f + 0.5f)) > tolerance)
      return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(p[0]) << ", " << int(p[1])
                                           << ", " << int(p[2]) << ", " << int(p[3]) << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace quorvel::testing
