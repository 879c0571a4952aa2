#pragma once
// The game's own drawings (icons, panels, chips, rings, shadows): SVGs rasterised at build time
// into NAME.png (1x: one pixel per dp) and NAME@2x.png, packed here into one sprite sheet per
// density. A canvas with more than one pixel per dp gets the 2x drawings.
//
// Nine-slice borders come from "slices.txt" beside the pictures: one line per sliced sprite,
// "NAME LEFT BOTTOM RIGHT TOP" in 1x pixels.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/atlas_texture.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "engine/ui/theme.hpp"

namespace engine::ui {

class Canvas;

class SpriteLoader {
 public:
  // `folder` holds the pictures; `unitsPerDp` turns their dp into canvas units.
  explicit SpriteLoader(std::string folder, float unitsPerDp = theme::kUnitsPerDp);

  // $QUORVEL_UI_ASSETS when set, else the build's rasterised pictures.
  static std::string defaultFolder();

  // The drawing at the density a canvas of `pixelsPerDp` needs; null, with an error in the
  // log, when it is missing or damaged.
  std::shared_ptr<Sprite> load(std::string_view name, float pixelsPerDp);
  std::shared_ptr<Sprite> load(std::string_view name, const Canvas& canvas);
  // 1 or 2.
  static int densityFor(float pixelsPerDp) { return pixelsPerDp > 1.0f ? 2 : 1; }

 private:
  std::shared_ptr<Sprite> place(std::string_view name, int density);
  void readSlices();

  std::string folder_;
  float unitsPerDp_;
  std::map<std::string, SpriteBorder, std::less<>> slices_;
  bool slicesRead_ = false;
  std::map<std::pair<std::string, int>, std::shared_ptr<Sprite>> loaded_;
  struct Sheet {
    std::shared_ptr<AtlasTexture> texture;
    int x = 0, y = 0, rowHeight = 0;
  };
  std::map<int, std::vector<Sheet>> sheets_;  // per density
};

}  // namespace engine::ui
