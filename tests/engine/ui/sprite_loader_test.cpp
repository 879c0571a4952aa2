// The project's drawings: the density picked for a canvas, nine-slice borders, bad files.
#include "engine/ui/graphics/sprite_loader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/log_recorder.hpp"
#include "engine/platform/png_file.hpp"

namespace quorvel::testing {
namespace {

using engine::ui::SpriteLoader;

TEST(SpriteLoaderTest, EachCanvasGetsTheDensityItNeedsAtTheSameSize) {
  SpriteLoader loader(SpriteLoader::defaultFolder());
  struct Case {
    float pixelsPerDp;  // a 720-wide portrait window on the 900-unit design: 0.8 × 2.5 = 2
    int density;
  };
  for (const Case& c :
       {Case{0.5f, 1}, Case{1.0f, 1}, Case{1.2f, 2}, Case{2.0f, 2}, Case{3.5f, 2}}) {
    auto panel = loader.load("panel", c.pixelsPerDp);
    ASSERT_TRUE(panel) << c.pixelsPerDp;
    EXPECT_EQ(panel->rect.width, 48.0f * float(c.density)) << c.pixelsPerDp;
    EXPECT_FLOAT_EQ(panel->size().x, engine::ui::theme::dp(48))
        << c.pixelsPerDp;  // 48 dp either way
    EXPECT_EQ(panel->border.left, 16.0f * float(c.density)) << c.pixelsPerDp;
  }
  auto icon = loader.load("icon_back", 2.0f);
  ASSERT_TRUE(icon);
  EXPECT_FLOAT_EQ(icon->size().y, engine::ui::theme::kIconSize);
  EXPECT_EQ(icon->border, engine::ui::SpriteBorder{});  // not sliced
  // Drawings of one density share a sheet, so they batch together.
  EXPECT_EQ(icon->texture, loader.load("panel", 2.0f)->texture);
  // Asking again for the same name and density gives back the same sprite, not a second copy.
  EXPECT_EQ(loader.load("icon_back", 2.0f), icon);
}

TEST(SpriteLoaderTest, MissingOrDamagedDrawingsAreLoggedAndLeftOut) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("quorvel_sprites_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "broken.png") << "not a picture";
  std::ofstream(folder / "slices.txt") << "# borders\nwide 1 2 3\nchip 4 4 4 4\n";
  engine::Image pixel;
  pixel.width = pixel.height = 1;
  pixel.rgba = {255, 255, 255, 255};
  ASSERT_TRUE(engine::writePngFile(pixel, (folder / "chip.png").string()));

  // The recorder comes before the loader, so messages are caught whether they are written on
  // construction or on a later load.
  LogRecorder log;
  SpriteLoader loader(folder.string());
  EXPECT_EQ(loader.load("nowhere", 1.0f), nullptr);
  EXPECT_TRUE(log.contains("no picture"));
  // The file exists but holds no PNG data, so the result is null as for a missing one, with a
  // message of its own.
  EXPECT_EQ(loader.load("broken", 1.0f), nullptr);
  EXPECT_TRUE(log.contains("cannot be read"));
  auto chip = loader.load("chip", 1.0f);
  ASSERT_TRUE(chip);
  EXPECT_EQ(chip->border.top, 4);
  EXPECT_TRUE(log.contains("slices.txt line 2"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quorvel::testing
