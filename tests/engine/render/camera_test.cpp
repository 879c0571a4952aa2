#include "engine/render/camera.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Camera;
using engine::Vector3;

void expectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(CameraTest, ScreenPointsMapToTheOrthographicView) {
  Camera camera;
  camera.position = {2, 1, -10};
  camera.orthographicSize = 5;  // 10 units tall; 200 x 100 pixels make it 20 wide
  camera.setPixelSize(200, 100);
  struct Case {
    Vector3 screen, world;
  };
  const Case cases[] = {
      {{0, 0, 10}, {-8, -4, 0}},     // bottom-left corner
      {{200, 100, 10}, {12, 6, 0}},  // top-right corner
      {{100, 50, 0}, {2, 1, -10}},   // centre, on the camera plane
      {{150, 25, 3}, {7, -1.5f, -7}},
  };
  for (const Case& c : cases) {
    expectNear(camera.screenToWorldPoint(c.screen), c.world);
    expectNear(camera.worldToScreenPoint(c.world), c.screen);
  }
}

TEST(CameraTest, ViewAndProjectionPutVisibleWorldPointsIntoClipSpace) {
  Camera camera;
  camera.position = {0, 0, -10};
  camera.setPixelSize(100, 100);
  const engine::Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  // The world's origin, 10 units in front of the camera, is the centre of the picture.
  expectNear(viewProjection.multiplyPoint({0, 0, 0}), {0, 0, viewProjection.multiplyPoint({0, 0, 0}).z});
  expectNear(viewProjection.multiplyPoint({5, 5, 0}), {1, 1, viewProjection.multiplyPoint({5, 5, 0}).z});
  // Nearer points get smaller depth.
  EXPECT_LT(viewProjection.multiplyPoint({0, 0, -5}).z, viewProjection.multiplyPoint({0, 0, 5}).z);
}

TEST(CameraTest, MainCameraIsHeldWeakly) {
  auto camera = std::make_shared<Camera>();
  Camera::setMain(camera);
  EXPECT_EQ(Camera::main(), camera);
  camera.reset();
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
