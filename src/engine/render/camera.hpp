#pragma once
// An orthographic camera looking along +z, as the game's scenes expect: screen pixels (origin at
// the bottom-left, y up) map to world points and back. One camera is the main camera.
#include <memory>

#include "engine/render/color.hpp"
#include "engine/runtime/math.hpp"

namespace engine {

class Camera {
 public:
  Vector3 position{0.0f, 0.0f, -10.0f};
  float orthographicSize = 5.0f;  // half the visible height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor = Color::black();

  // The size of the picture the camera draws, in pixels (the screen's, for the main camera).
  void setPixelSize(int width, int height);
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  float aspect() const { return float(pixelWidth_) / float(pixelHeight_); }

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;
  // `screen.z` is the distance in front of the camera.
  Vector3 screenToWorldPoint(Vector3 screen) const;
  Vector3 worldToScreenPoint(Vector3 world) const;

  // The camera the game's screen-to-world conversions use; none until one is set.
  static std::shared_ptr<Camera> main();
  static void setMain(const std::shared_ptr<Camera>& camera);

 private:
  int pixelWidth_ = 1;
  int pixelHeight_ = 1;
};

}  // namespace engine
