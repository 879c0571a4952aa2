/*
 * Decodes a photo and draws it over a checkerboard by way of an offscreen target. loadPhoto
 * returns a picture even on failure, and the constructor wraps it in a texture and material.
 * render redraws the target when its size or the device epoch no longer fits, then puts the target
 * on the screen in each call. fitToView has to run before the target's draws, since it sets the
 * two matrices and the tile scale they use.
 */
#include "app/photo_preview.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/picture_codec.hpp"
#include "engine/platform_log.hpp"

namespace quorvel::app {

namespace {

constexpr float kTilePixels = 16.0f;  // background squares on the screen; the texture holds 2 x 2
constexpr float kMargin = 0.9f;       // the photo's share of the view

std::shared_ptr<engine::Texture2D> tiles() {
  engine::Image image;
  image.width = image.height = 2;
  // Four RGBA texels in the order dark-light pairs swap: the second row mirrors the first, which
  // gives a checkerboard once the texture repeats.
  image.rgba = {52, 56, 64, 255, 44, 47, 54, 255, 44, 47, 54, 255, 52, 56, 64, 255};
  auto texture = std::make_shared<engine::Texture2D>(std::move(image));
  texture->setFilterMode(engine::FilterMode::Point);
  texture->setWrapMode(engine::WrapMode::Repeat);
  return texture;
}

std::shared_ptr<engine::Material> textured(std::shared_ptr<engine::Texture> texture) {
  auto material = std::make_shared<engine::Material>();
  material->mainTexture = std::move(texture);
  return material;
}

}  // namespace

engine::Image loadPhoto(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  auto decoded = engine::PictureCodec::decode(bytes);
  // Reading through stream buffer iterators leaves the stream's own flags alone, so `file` still
  // tells whether the open succeeded and picks the reason that is logged.
  if (file && decoded.ok()) return std::move(decoded.image);
  engine::PlatformLog::write(engine::LogSeverity::Error,
                             fmt::format("Preview: cannot show \"{}\": {}", path,
                                         file ? decoded.error : "cannot read the file"));
  engine::Image grey;
  grey.width = 4;
  grey.height = 3;
  // Fills all 48 bytes with 160; the loop then visits offsets 3, 7, 11 and so on up to 47 to make
  // each texel opaque.
  grey.rgba.assign(4 * 3 * 4, 160);
  for (size_t alpha = 3; alpha < grey.rgba.size(); alpha += 4) grey.rgba[alpha] = 255;
  return grey;
}

PhotoPreview::PhotoPreview(engine::Image photo)
    : quad_(engine::Mesh::unitQuad()), background_(textured(tiles())) {
  auto texture = std::make_shared<engine::Texture2D>(std::move(photo));
  texture->setFilterMode(engine::FilterMode::Trilinear);
  // Clamp keeps opposite edges of the photo from blending into each other where filtering samples
  // past the border.
  texture->setWrapMode(engine::WrapMode::Clamp);
  photo_ = textured(std::move(texture));
}

void PhotoPreview::fitToView(const engine::Camera& camera) {
  const float viewHeight = camera.orthographicSize * 2.0f, viewWidth = viewHeight * camera.aspect();
  const auto& texture = *photo_->mainTexture;
  // The smaller ratio wins, so the whole photo fits with its proportions kept. A 400 x 300 photo
  // in a 16 x 9 view gives min(0.04, 0.03) * 0.9 = 0.027, a quad of 10.8 x 8.1.
  const float scale =
      kMargin * std::min(viewWidth / float(texture.width()), viewHeight / float(texture.height()));
  const engine::Vector3 centre{camera.position.x, camera.position.y, 0.0f};
  photoMatrix_ = engine::Matrix4x4::trs(
      centre, {}, {float(texture.width()) * scale, float(texture.height()) * scale, 1});
  // One unit apart in z from the photo, so the two quads do not compete at the same depth.
  backgroundMatrix_ =
      engine::Matrix4x4::trs(centre + engine::Vector3{0, 0, 1}, {}, {viewWidth, viewHeight, 1});
  // One repeat of the texture spans two squares, 32 pixels: a 640 x 480 window takes 20 x 15
  // repeats. Counting in pixels keeps the squares the same size when the window changes.
  background_->mainTextureScale = {float(camera.pixelWidth()) / (2 * kTilePixels),
                                   float(camera.pixelHeight()) / (2 * kTilePixels)};
}

void PhotoPreview::render(engine::Graphics& graphics, const engine::Camera& camera) {
  engine::CommandList list;
  // The picture only changes with the window's size: drawn again then, shown every frame. A new
  // device (a context that was lost and made again) has an empty target: drawn again too.
  if (!target_ || target_->width() != camera.pixelWidth() ||
      target_->height() != camera.pixelHeight() || drawnOnDevice_ != graphics.epoch()) {
    // Stored together with the new target; without it the test above would stay true and redraw
    // every frame.
    drawnOnDevice_ = graphics.epoch();
    target_ =
        std::make_shared<engine::RenderTarget>(camera.pixelWidth(), camera.pixelHeight(), 32, 8);
    target_->setFilterMode(engine::FilterMode::Point);  // shown pixel for pixel
    // The material holds the target it was made with, so each new target needs a new material.
    frame_ = textured(target_);
    fitToView(camera);
    list.setRenderTarget(target_);
    list.clearRenderTarget(true, true, camera.backgroundColor);
    list.setViewMatrix(camera.worldToCameraMatrix());
    list.setProjectionMatrix(camera.projectionMatrix());
    list.drawMesh(quad_, backgroundMatrix_, background_);
    list.drawMesh(quad_, photoMatrix_, photo_);
  }
  // The resolved target covers the screen: identity matrices, a quad of clip-space size 2.
  list.setRenderTarget(nullptr);
  list.clearRenderTarget(true, true, camera.backgroundColor);
  list.setViewMatrix(engine::Matrix4x4::identity());
  list.setProjectionMatrix(engine::Matrix4x4::identity());
  list.drawMesh(quad_, engine::Matrix4x4::trs({}, {}, {2, 2, 1}), frame_);
  // Both passes share one list, in this order, so the target is filled before the screen quad
  // samples it.
  graphics.execute(list);
}

}  // namespace quorvel::app
