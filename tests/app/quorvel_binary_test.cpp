// Runs the real game binary headless, the way scripted runs and CI do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/picture_codec.hpp"
#include "quorvel_process.hpp"

namespace {

namespace fs = std::filesystem;
using quorvel::testing::runQuorvel;
using quorvel::testing::textOf;

// Binary mode and stream-buffer iterators keep every byte, whitespace included. A file that cannot
// be opened gives no bytes, so callers check ok() before they use the image.
engine::DecodedPicture readPicture(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  return engine::PictureCodec::decode(bytes);
}

::testing::AssertionResult near(const uint8_t* pixel, std::initializer_list<int> rgb,
                                int tolerance) {
  // `c` walks the channels along with the wanted values; a tolerance of 3 around 52 accepts 49 to
  // 55. The failure shows the channels as ints, since a uint8_t would print as a character.
  int c = 0;
  for (const int want : rgb)
    if (std::abs(int(pixel[c++]) - want) > tolerance)
      return ::testing::AssertionFailure() << "pixel is (" << int(pixel[0]) << ", " << int(pixel[1])
                                           << ", " << int(pixel[2]) << ")";
  return ::testing::AssertionSuccess();
}

class QuorvelBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("quorvel_binary_" + std::to_string(getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(QuorvelBinaryTest, ScriptedRunWritesTheLastFrameAndExitsCleanly) {
  const fs::path shot = folder / "shot.png", log = folder / "log.txt";
  // The photo screen (the gallery is the first screen without --photo).
  ASSERT_EQ(runQuorvel({"--headless", "--size", "160x120", "--frames", "3", "--frame-ms", "20",
                        "--photo", QUORVEL_SAMPLE_PHOTO, "--screenshot", shot.string()},
                       log),
            0);
  // Three frames of 20 ms make the 0.060 s, so game time is counted from --frame-ms.
  EXPECT_NE(textOf(log).find("Run: 3 frames, 0.060 s of game time"), std::string::npos)
      << textOf(log);
  const auto picture = readPicture(shot);
  ASSERT_TRUE(picture.ok()) << picture.error;
  ASSERT_EQ(picture.image.width, 160);
  ASSERT_EQ(picture.image.height, 120);

  // The tiled background shows at the corners, the photo in the middle.
  EXPECT_TRUE(near(picture.image.pixel(1, 1), {52, 56, 64}, 3));
  // Sixteen pixels on lies a differently shaded tile. The two reds, 52 and 44, are further apart
  // than twice the tolerance, so one flat colour cannot pass both checks.
  EXPECT_TRUE(near(picture.image.pixel(17, 1), {44, 47, 54}, 3));
  const auto photo = readPicture(QUORVEL_SAMPLE_PHOTO);
  ASSERT_TRUE(photo.ok());
  const uint8_t* middle = photo.image.pixel(photo.image.width / 2, photo.image.height / 2);
  // (80, 60) is the frame's centre. The photo's middle pixel only has to be close, hence 40 levels
  // here against 3 for the background.
  EXPECT_TRUE(near(picture.image.pixel(80, 60), {middle[0], middle[1], middle[2]}, 40));
  EXPECT_FALSE(fs::exists(shot.string() + ".part"));
}

TEST_F(QuorvelBinaryTest, UnreadablePhotoStillRunsAndShowsGrey) {
  const fs::path shot = folder / "grey.png";
  // A missing photo does not fail the run, so the status is 0 and only the picture tells.
  ASSERT_EQ(runQuorvel({"--headless", "--size", "64x48", "--frames", "1", "--photo",
                        (folder / "none.jpg").string(), "--screenshot", shot.string()}),
            0);
  const auto picture = readPicture(shot);
  ASSERT_TRUE(picture.ok()) << picture.error;
  EXPECT_TRUE(near(picture.image.pixel(32, 24), {160, 160, 160}, 2));
}

TEST_F(QuorvelBinaryTest, BadArgumentsExitWithUsage) {
  EXPECT_EQ(runQuorvel({"--headless", "--frames", "zero"}), 2);
  EXPECT_EQ(runQuorvel({"--help"}), 0);
}

TEST_F(QuorvelBinaryTest, UnwritableScreenshotIsAFailedRun) {
  // `missing` is never created, so the shot cannot be written there; that gives 1, apart from the
  // 2 for bad arguments.
  EXPECT_EQ(runQuorvel({"--headless", "--size", "32x32", "--frames", "1", "--screenshot",
                        (folder / "missing" / "shot.png").string()}),
            1);
}

}  // namespace
