// Transforms and the matrix helpers the renderer builds on.
#include <gtest/gtest.h>

#include "common/engine_fixture.hpp"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using quorvel::testing::EngineTest;

// Compares with a tolerance, because a rotation through floating-point sines and cosines rarely
// lands on whole numbers.
void expectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(EngineTest, WorldMatrixFollowsTheParentChain) {
  engine::GameObject& parent = engine().createObject("parent");
  engine::GameObject& child = engine().createObject("child", &parent);
  parent.transform().setLocalPosition({10, 0, 0});
  parent.transform().setLocalRotation(Quaternion::euler(0, 0, 90));
  parent.transform().setLocalScale({2, 2, 1});
  child.transform().setLocalPosition({1, 0, 0});

  // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and then moved
  // by the parent's 10 to (10, 2, 0).
  expectNear(child.transform().position(), {10, 2, 0});
  expectNear(child.transform().inverseTransformPoint({10, 2, 0}), {0, 0, 0});
  // The way back: less the parent's position this is (0, 4, 0), turned back (4, 0, 0), and divided
  // by the scale of 2 it gives the local (2, 0, 0).
  child.transform().setPosition({10, 4, 0});
  expectNear(child.transform().localPosition(), {2, 0, 0});

  const Matrix4x4 world = child.transform().localToWorldMatrix();
  const Matrix4x4 roundTrip = world * world.inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(roundTrip.at(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
}

TEST(MathTest, OrthoMapsTheBoxOntoClipSpaceAndSingularMatricesDoNotBlowUp) {
  const Matrix4x4 ortho = Matrix4x4::ortho(0, 640, 0, 480, -1, 1);
  expectNear(ortho.multiplyPoint({0, 0, 0}), {-1, -1, 0});
  expectNear(ortho.multiplyPoint({640, 480, 0}), {1, 1, 0});
  Matrix4x4 singular;
  // A zero here leaves the matrix without an inverse, and inverse() answers with the identity
  // instead of dividing by a zero determinant.
  singular.at(0, 0) = 0.0f;
  EXPECT_EQ(singular.inverse(), Matrix4x4::identity());
  expectNear(Quaternion::angleAxis(90, {0, 1, 0}).rotate({1, 0, 0}), {0, 0, -1});
}

}  // namespace
