#include "engine/ui/graphics/sprite_loader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/picture_codec.hpp"
#include "engine/platform_log.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {

namespace {

constexpr int kSheetSize = 1024;
// Each drawing's edge pixels repeated this far round it on the sheet: bilinear sampling at its
// edge, which reaches half a pixel past it (more when a 2x drawing is drawn smaller), then
// blends the edge with itself, not with a neighbour or an empty sheet's transparent black,
// which would draw a grey hairline along a panel's side.
constexpr int kPad = 2;

void logError(const std::string& line) {
  PlatformLog::write(LogSeverity::Error, "SpriteLoader: " + line);
}

// The picture with its edge pixels repeated `pad` pixels out on every side.
Image extruded(const Image& picture, int pad) {
  Image out = Image::blank(picture.width + 2 * pad, picture.height + 2 * pad);
  for (int row = 0; row < out.height; ++row) {
    const int from = std::clamp(row - pad, 0, picture.height - 1);
    for (int col = 0; col < out.width; ++col) {
      const uint8_t* p = picture.pixel(std::clamp(col - pad, 0, picture.width - 1), from);
      std::copy(p, p + 4, &out.rgba[(size_t(row) * out.width + col) * 4]);
    }
  }
  return out;
}

}  // namespace

SpriteLoader::SpriteLoader(std::string folder, float unitsPerDp)
    : folder_(std::move(folder)), unitsPerDp_(unitsPerDp) {}

std::string SpriteLoader::defaultFolder() {
  if (const char* set = std::getenv("QUORVEL_UI_ASSETS"); set && *set) return set;
  return QUORVEL_UI_SPRITES;
}

std::shared_ptr<Sprite> SpriteLoader::load(std::string_view name, const Canvas& canvas) {
  return load(name, canvas.scaleFactor() * unitsPerDp_);
}

std::shared_ptr<Sprite> SpriteLoader::load(std::string_view name, float pixelsPerDp) {
  const int density = densityFor(pixelsPerDp);
  const auto key = std::make_pair(std::string(name), density);
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
  auto sprite = place(name, density);
  if (sprite) loaded_.emplace(key, sprite);
  return sprite;
}

void SpriteLoader::readSlices() {
  slicesRead_ = true;
  std::ifstream in(folder_ + "/slices.txt");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    SpriteBorder b;
    if (!(fields >> name >> b.left >> b.bottom >> b.right >> b.top) || b.left < 0 || b.bottom < 0 ||
        b.right < 0 || b.top < 0) {
      logError(
          fmt::format("slices.txt line {} is not \"NAME LEFT BOTTOM RIGHT TOP\"; skipped", number));
      continue;
    }
    slices_[name] = b;
  }
}

std::shared_ptr<Sprite> SpriteLoader::place(std::string_view name, int density) {
  if (!slicesRead_) readSlices();
  const std::string path = fmt::format("{}/{}{}.png", folder_, name, density == 1 ? "" : "@2x");
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    logError("no picture " + path);
    return nullptr;
  }
  DecodedPicture picture = PictureCodec::decode(bytes);
  if (!picture.ok()) {
    logError(fmt::format("{} cannot be read: {}", path, picture.error));
    return nullptr;
  }
  const int w = picture.image.width, h = picture.image.height;
  const int cellW = w + 2 * kPad, cellH = h + 2 * kPad;
  if (cellW > kSheetSize || cellH > kSheetSize) {
    logError(fmt::format("{} is {}x{}, larger than a sprite sheet", path, w, h));
    return nullptr;
  }
  // Row by row into the density's sheet; a new sheet when it is full.
  auto& sheets = sheets_[density];
  if (!sheets.empty() && sheets.back().x + cellW > kSheetSize) {
    Sheet& s = sheets.back();
    s.x = 0;
    s.y += s.rowHeight;
    s.rowHeight = 0;
  }
  if (sheets.empty() || sheets.back().y + cellH > kSheetSize)
    sheets.push_back({std::make_shared<AtlasTexture>(kSheetSize, kSheetSize)});
  Sheet& sheet = sheets.back();
  sheet.texture->write(sheet.x, sheet.y, extruded(picture.image, kPad));
  const int x = sheet.x + kPad, y = sheet.y + kPad;
  sheet.x += cellW;
  sheet.rowHeight = std::max(sheet.rowHeight, cellH);

  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::string(name);
  sprite->texture = sheet.texture;
  sprite->rect = {float(x), float(y), float(w), float(h)};
  sprite->pixelsPerUnit = float(density) / unitsPerDp_;
  if (auto it = slices_.find(name); it != slices_.end()) {
    const SpriteBorder& b = it->second;
    const float d = float(density);
    sprite->border = {b.left * d, b.bottom * d, b.right * d, b.top * d};
  }
  return sprite;
}

}  // namespace engine::ui
