/*
 * Converts between world, camera, clip and screen space for an unrotated orthographic view,
 * working from the camera's public fields at each call. The two point conversions undo each other
 * as long as orthographicSize is not zero.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

namespace engine {

namespace {

// Weak, so being the main camera does not keep it alive; main() gives null once its last owner
// lets go.
std::weak_ptr<Camera> mainCamera;

}  // namespace

void Camera::setPixelSize(int width, int height) {
  // At least one pixel, since aspect() and screenToWorldPoint divide by these.
  pixelWidth_ = std::max(1, width);
  pixelHeight_ = std::max(1, height);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // GL looks down -z; the camera looks down +z.
  const Matrix4x4 flip = Matrix4x4::trs({}, {}, {1.0f, 1.0f, -1.0f});
  return flip * Matrix4x4::trs(position * -1.0f, {}, {1.0f, 1.0f, 1.0f});
}

Matrix4x4 Camera::projectionMatrix() const {
  const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
  return Matrix4x4::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
  // On a 200 x 100 picture x = 150 gives 0.5; with a size of 5 that is 0.5 * 5 * 2 = 5 units right
  // of the camera.
  const float ndcX = 2.0f * screen.x / float(pixelWidth_) - 1.0f;
  const float ndcY = 2.0f * screen.y / float(pixelHeight_) - 1.0f;
  return {position.x + ndcX * orthographicSize * aspect(), position.y + ndcY * orthographicSize,
          position.z + screen.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
  const float ndcX = (world.x - position.x) / (orthographicSize * aspect());
  const float ndcY = (world.y - position.y) / orthographicSize;
  return {(ndcX + 1.0f) * 0.5f * float(pixelWidth_), (ndcY + 1.0f) * 0.5f * float(pixelHeight_),
          world.z - position.z};
}

std::shared_ptr<Camera> Camera::main() { return mainCamera.lock(); }

void Camera::setMain(const std::shared_ptr<Camera>& camera) { mainCamera = camera; }

}  // namespace engine
